/*
 * Implements skintool check. It validates that it got exactly one existing folder, runs CheckSkin
 * on it and prints each finding on its own line through FormatFinding. A summary line with error,
 * warning and note counts follows, and the exit status is 1 only when there is at least one error.
 */
#include <filesystem>
#include <ostream>
#include <system_error>

#include "tools/commands.h"
#include "tools/skin_check.h"

namespace skin {
namespace {

constexpr char kUsage[] = "usage: skintool check DIR\n";

constexpr char kHelp[] =
    "\n"
    "Reads the skin folder DIR as the launcher does and reports every problem it would meet,\n"
    "one a line: FILE[:LINE]: error|warning|note: what is wrong, then a count.\n"
    "  errors:   what the launcher cannot use: format errors in ani/play.ani (with the line),\n"
    "            missing or unreadable pictures, an outline region creation rejects, a\n"
    "            play.dat of the wrong size or missing, missing or unplayable sounds, a\n"
    "            missing ini/StrRes.ini or message 10048;\n"
    "  warnings: what it uses in a way the skin probably does not mean: a missing \"Bg\" or\n"
    "            button entry, pictures that leave part of the window uncovered, a pane that\n"
    "            covers buttons, empty or dangling links;\n"
    "  notes:    worth knowing: a missing outline (the window stays a rectangle), unused\n"
    "            entries, frame counts taken modulo 64.\n"
    "Nothing in DIR is written.\n"
    "\n"
    "Exit status: 0 no errors, 1 at least one error, 2 wrong usage or DIR is not a folder.\n";

// Adds "s" except for one: 1 gives "1 error", 0 gives "0 errors".
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int RunCheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage << kHelp;
        return kExitOk;
    }
    // The error_code form of is_directory turns a missing or unreadable path into a usage error
    // with status 2 instead of an exception.
    if (args.size() != 1) return UsageError(err, "check", "expected one folder", kUsage);
    std::error_code ec;
    if (!std::filesystem::is_directory(args[0], ec))
        return UsageError(err, "check", args[0] + ": not a folder", kUsage);

    const CheckReport report = CheckSkin(args[0]);
    for (const Finding& f : report.findings) out << FormatFinding(f) << "\n";
    const int errors = report.Count(Severity::Error);
    out << args[0] << ": " << Plural(errors, "error") << ", "
        << Plural(report.Count(Severity::Warning), "warning") << ", "
        << Plural(report.Count(Severity::Note), "note") << "\n";
    // Warnings and notes alone leave the status at 0.
    return errors > 0 ? kExitFailed : kExitOk;
}

}  // namespace skin
