// The reading rules of an animation list (the format is described in ani_table.h), apart from
// where the bytes come from and what becomes of a format error. The launcher's table and the
// skin tools both read through here, so a tool explains a list exactly as the launcher sees it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class TextReader;

using FrameList = std::vector<std::string>;

// Where and why reading stopped.
struct AniFormatError {
    enum class Kind {
        kTitle,        // a title line without ']' in its name token
        kFrameAmount,  // no "FrameAmount=<number>" directly after the title
        kFrameLabel,   // frame item `frame` does not start with "Frame<frame>="
        kFramePath,    // frame item `frame` has no path, or one longer than 259 bytes
    };
    Kind kind = Kind::kTitle;
    int line = 0;           // 1-based
    std::string titleLine;  // kTitle: the line piece as read, without its line feed
    std::string name;       // the others: the entry's name
    int frame = 0;          // kFrameLabel, kFramePath: index of the failing item ...
    int frameCount = 0;     // ... of this many
    size_t pathBytes = 0;   // kFramePath: length of the path read (0: none)
};

// Told where things are as they are read; the lines are 1-based.
class AniReadObserver {
public:
    virtual ~AniReadObserver() = default;
    // The title and count of an entry were read; its frames follow. declaredCount is the number
    // as written, cut to the range of a long; frameCount is what the reader makes of it.
    virtual void OnEntryBegin(const std::string& /*name*/, int /*titleLine*/, int /*amountLine*/,
                              long /*declaredCount*/, int /*frameCount*/) {}
    virtual void OnFrame(int /*index*/, const std::string& /*path*/, int /*line*/) {}
    // All frames of the entry were read and the entry stored.
    virtual void OnEntryEnd(const std::string& /*name*/) {}
};

// Reads entries to the end of the input into *entries (a name read again replaces its list).
// Returns false at a format error, described in *error; the entries read before it stay.
bool ReadAniEntries(TextReader& in, std::map<std::string, FrameList>* entries,
                    AniFormatError* error, AniReadObserver* observer = nullptr);
