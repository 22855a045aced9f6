// skintool's subcommands. Each takes its arguments (after the command's name), writes results
// to out and problems to err, and returns the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skin {

using Args = std::vector<std::string>;

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file could not be read or written; check: errors
inline constexpr int kExitUsage = 2;

int RunSkintool(const Args& args, std::ostream& out, std::ostream& err);

int RunRgnCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunLinksCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunCheckCommand(const Args& args, std::ostream& out, std::ostream& err);
int RunPreviewCommand(const Args& args, std::ostream& out, std::ostream& err);

// True when args ask for help.
bool WantsHelp(const Args& args);
// Prints "skintool CMD: message" and the usage line; returns kExitUsage.
int UsageError(std::ostream& err, const std::string& command, const std::string& message,
               const char* usage);

}  // namespace skin
