/*
 * Keeps the system's Flash control current at start-up. InstallFlashControl asks FlashHostOps for
 * the system and current directories and composes five fixed paths from them. It registers a
 * control already left at the fallback place, then either upgrades the installed control when the
 * shipped copy has a higher major version, or, when none is installed, creates the folders, copies
 * the shipped control in and registers it. Versions come from each file's ProductVersion through
 * CFileVersion and MajorVersionOf, and the results of registering are never checked.
 */
#include "web/flash_install.h"

#include <climits>
#include <optional>

#include "platform/host.h"
#include "web/file_version.h"
#include "web/flash_host_ops.h"

namespace {

// Longest composed path the step works with (room for 255 characters and a terminator).
constexpr std::size_t kMaxComposedPath = 255;

struct FlashPaths {
    std::string systemFlash;     // the installed control
    std::string systemFallback;  // where a newer control goes when the installed one is stuck
    std::string shippedFlash;    // the copy beside the launcher
    std::string macromedFolder;
    std::string flashFolder;
};

// Plain concatenation, as the paths have always been built; nullopt when a directory is
// unknown (the paths would point at the root of the file system) or a path is too long.
std::optional<FlashPaths> ComposePaths(const std::optional<std::string>& systemDir,
                                       const std::optional<std::string>& currentDir) {
    // An empty or unknown directory stops the whole step, since the composed paths would otherwise
    // start at the file-system root.
    if (!systemDir || systemDir->empty() || !currentDir || currentDir->empty()) {
        return std::nullopt;
    }
    FlashPaths paths{
        *systemDir + "\\Macromed\\Flash\\flash.ocx",
        *systemDir + "\\Macromed\\Flash\\Myflash7.ocx",
        *currentDir + "\\flash.ocx",
        *systemDir + "\\Macromed",
        *systemDir + "\\Macromed\\Flash",
    };
    // Each of the five paths may be at most 255 characters; one longer path stops the whole step.
    for (const std::string* path : {&paths.systemFlash, &paths.systemFallback, &paths.shippedFlash,
                                    &paths.macromedFolder, &paths.flashFolder}) {
        if (path->size() > kMaxComposedPath) return std::nullopt;
    }
    return paths;
}

// A missing file, or one whose version has no ProductVersion, yields empty text and so major
// version 0.
int MajorVersionOfFile(const std::string& path, FlashHostOps& ops) {
    CFileVersion version(path.c_str(), ops);
    return MajorVersionOf(version.GetProductVersion());
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int MajorVersionOf(std::string_view versionText) {
    // Only the text before the first comma counts: "7,0,19,0" gives 7, " -3,1" gives -3, "abc,1"
    // gives 0, and "7.0.19", which has no comma, gives 0.
    std::size_t comma = versionText.find(',');
    if (comma == std::string_view::npos) return 0;
    std::string_view text = versionText.substr(0, comma);
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // The loop stops once the value passes INT_MAX + 1, so long runs of digits cannot
        // overflow. "9999999999,0" stops at 9999999999 and clamps to INT_MAX, while
        // "-2147483648,0" lands exactly on INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // past the range either way
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool RegisterOcx(FlashHostOps& ops, const std::string& path) {
    void* module = ops.LoadModule(path);
    if (!module) return false;
    void* entry = ops.FindExport(module, "DllRegisterServer");
    if (!entry) {
        ops.FreeModule(module);
        return false;
    }
    // A non-negative HRESULT counts as success. The module is freed on every path once it has
    // loaded.
    std::int32_t result = reinterpret_cast<RegisterServerEntry>(entry)();
    ops.FreeModule(module);
    return result >= 0;
}

void InstallFlashControl(FlashHostOps& ops) {
    std::optional<std::string> systemDir = ops.SystemDirectory();
    std::optional<std::string> currentDir = ops.CurrentDirectory();
    std::optional<FlashPaths> paths = ComposePaths(systemDir, currentDir);
    if (!paths) return;

    // A control left at the fallback path is registered again at every start, whatever the state
    // of the main control.
    if (ops.CanOpenForReading(paths->systemFallback)) RegisterOcx(ops, paths->systemFallback);

    if (ops.CanOpenForReading(paths->systemFlash)) {
        int installed = MajorVersionOfFile(paths->systemFlash, ops);
        int shipped = MajorVersionOfFile(paths->shippedFlash, ops);
        // Installed "6,0,79,0" and shipped "7,0,19,0" give 6 < 7, so the shipped copy is
        // installed; an equal or lower major leaves everything alone.
        if (shipped > installed) {
            const std::string* target = &paths->systemFlash;
            // When the installed file cannot be replaced, the shipped copy goes to the fallback
            // path and that copy is registered instead.
            if (!ops.CopyFileReplacing(paths->shippedFlash, paths->systemFlash)) {
                ops.CopyFileReplacing(paths->shippedFlash, paths->systemFallback);
                target = &paths->systemFallback;
            }
            RegisterOcx(ops, *target);
        }
        return;
    }

    // No control is installed here: the parent folder is created before the Flash folder. The
    // results are ignored, so a folder that already exists does not stop the copy.
    ops.CreateFolder(paths->macromedFolder);
    ops.CreateFolder(paths->flashFolder);
    ops.CopyFileReplacing(paths->shippedFlash, paths->systemFlash);
    RegisterOcx(ops, paths->systemFlash);
}

// Does nothing when no host is set.
void InstallFlashControl() {
    if (!HasHost()) return;
    HostFlashOps ops(GetHost());
    InstallFlashControl(ops);
}
