/*
 * Front end of skintool. RunSkintool takes the first argument as the command, hands the remaining
 * arguments to that command's runner and returns its exit status. A missing command, an unknown
 * command or a help request prints the shared help text instead.
 */
#include <ostream>

#include "tools/commands.h"

namespace skin {
namespace {

constexpr char kHelp[] =
    "usage: skintool COMMAND [ARGS]\n"
    "Tools for the launcher's skin folders.\n"
    "\n"
    "Commands:\n"
    "  rgn      make an outline file (.rgn) from a PNG mask, or draw one as a PNG\n"
    "  links    print ini/play.dat as text, or write it from text\n"
    "  check    report every problem the launcher would meet in a skin folder\n"
    "  preview  render the launcher window of a skin folder to a PNG, without a display\n"
    "\n"
    "Each command answers --help.\n"
    "Exit status: 0 done (check: no errors), 1 failed (check: errors found), 2 wrong usage.\n";

}  // namespace

// Looks at every argument, not only the first, so "check DIR --help" also asks for help.
bool WantsHelp(const Args& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Prints the message prefixed with the command name, then that command's usage text, and returns
// the usage status for the caller to pass on.
int UsageError(std::ostream& err, const std::string& command, const std::string& message,
               const char* usage) {
    err << "skintool " << command << ": " << message << "\n" << usage;
    return kExitUsage;
}

int RunSkintool(const Args& args, std::ostream& out, std::ostream& err) {
    // No command at all is wrong usage, so the help goes to err. An explicit help request sends it
    // to out and returns success.
    if (args.empty()) {
        err << kHelp;
        return kExitUsage;
    }
    const std::string& command = args[0];
    const Args rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kHelp;
        return kExitOk;
    }
    if (command == "rgn") return RunRgnCommand(rest, out, err);
    if (command == "links") return RunLinksCommand(rest, out, err);
    if (command == "check") return RunCheckCommand(rest, out, err);
    if (command == "preview") return RunPreviewCommand(rest, out, err);
    err << "skintool: unknown command \"" << command << "\"\n\n" << kHelp;
    return kExitUsage;
}

}  // namespace skin
