/*
 * Resolves a relative or rooted path against the disk one component at a time. Each component is
 * looked up in the folder resolved so far, first exactly and then ignoring ASCII case.
 * OpenDataFile passes the result to fopen.
 */
#include "platform/data_path.h"

#include <filesystem>
#include <system_error>

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        // Lowercases only ASCII A to Z by adding 32, so bytes of 0x80 and above compare exactly.
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// The entry of folder that matches name, exactly or else ignoring case; name when none does.
std::string MatchComponent(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exact = fs::path(folder.empty() ? "." : folder) / fs::path(name);
    // A name present exactly keeps the folder from being listed; symlink_status does not follow
    // links, so a link counts as present even when its target is absent.
    if (name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec))) return name;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoringAsciiCase(entry, name)) return entry;
    }
    return name;
}

}  // namespace

std::string ResolveDataPath(std::string_view path) {
    std::string out;
    size_t i = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        out.push_back('/');
        i = 1;
    }
    // The bound is <= so the text after the last separator is taken as a component. Empty names
    // from doubled or trailing separators are skipped. For example, "Data\\\\Skin\\" becomes
    // "Data/skin" when the folder Data holds skin but no Skin.
    while (i <= path.size()) {
        size_t end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos) end = path.size();
        std::string name(path.substr(i, end - i));
        if (!name.empty()) {
            std::string resolved = MatchComponent(out, name);
            if (!out.empty() && out.back() != '/') out += '/';
            out += resolved;
        }
        i = end + 1;
    }
    return out;
}

std::FILE* OpenDataFile(std::string_view path, const char* mode) {
    if (path.empty()) return nullptr;
    return std::fopen(ResolveDataPath(path).c_str(), mode);
}
