// Checks a skin folder for every problem the launcher would meet reading it: the animation
// list, the pictures it names, the two outlines, the link file, the message texts and the
// sounds. Each finding names the file (and the line, where there is one).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace skin {

enum class Severity { Note, Warning, Error };

struct Finding {
    Severity severity;
    std::string file;  // as the launcher names it
    int line = 0;      // 0: the file as a whole
    std::string message;
};

struct CheckReport {
    std::vector<Finding> findings;
    int Count(Severity severity) const;
};

// Reads the folder's files with the launcher's own readers (and a line-tracking reading of the
// animation list). The folder is made the current directory while it runs; nothing is written.
CheckReport CheckSkin(const std::filesystem::path& dir);

// "file:line: error: message" (no ":line" when there is none).
std::string FormatFinding(const Finding& finding);

}  // namespace skin
