/*
 * Reads and writes single INI values one whole file at a time. Every read loads the entire file
 * through ReadProfileText, capped at kMaxProfileFileBytes, and looks the key up with FindIniValue;
 * nothing is cached, so each call sees the file as it is on disk. A write reads the current text,
 * stops on anything but a full read or a missing file, builds the new text with SetIniValue and
 * hands it to ReplaceFile, which writes a temporary file and renames it over the target.
 */
#include "data/profile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "data/decimal.h"
#include "data/file_handle.h"
#include "data/ini_text.h"
#include "platform/data_path.h"

namespace fs = std::filesystem;

namespace {

// kUnreadable: the file is there but could not be read whole (never rewrite it then).
enum class ReadResult { kOk, kMissing, kUnreadable, kTooLarge };

// The whole file, when it exists and holds at most kMaxProfileFileBytes.
ReadResult ReadProfileText(const std::string& path, std::string* text) {
    text->clear();
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        std::error_code ec;
        const bool present = fs::exists(path, ec);
        // When fopen fails, a file that exists, or one whose existence cannot be checked, counts
        // as unreadable so that no write replaces it; only a file known to be absent is kMissing.
        return present || ec ? ReadResult::kUnreadable : ReadResult::kMissing;
    }
    char chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // The cap is checked before appending, so the text never exceeds it; a file of exactly
        // kMaxProfileFileBytes still reads whole.
        if (text->size() + got > kMaxProfileFileBytes) {
            text->clear();
            return ReadResult::kTooLarge;
        }
        text->append(chunk, got);
    }
    if (std::ferror(file.get())) {
        text->clear();
        return ReadResult::kUnreadable;
    }
    return ReadResult::kOk;
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key,
                                  std::string_view file) {
    std::string text;
    // Every result but kOk, a too-large file included, makes the caller fall back to its default.
    if (ReadProfileText(ResolveDataPath(file), &text) != ReadResult::kOk) return std::nullopt;
    std::optional<std::string_view> value = FindIniValue(text, section, key);
    if (!value) return std::nullopt;
    return std::string(*value);
}

bool ValidName(std::string_view name) {
    // A ']' in a section name or an '=' in a key would be read back by Parse as a shorter name,
    // and a line break would split the line.
    return name.find_first_of("\r\n]=") == std::string_view::npos;
}

// A name for a temporary file beside target that no other writer picks.
std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // The random salt tells processes apart and the counter tells calls within one apart, giving
    // names like "x.ini.tmp12345-0" and then "x.ini.tmp12345-1".
    static const unsigned salt = std::random_device{}();
    return target + ".tmp" + std::to_string(salt) + "-" + std::to_string(counter++);
}

// Writes content to a temporary file beside target and renames it over target.
bool ReplaceFile(const std::string& target, std::string_view content) {
    const std::string temporary = TemporaryNameFor(target);
    UniqueFile file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    // Every step runs even after an earlier one failed, and closing through release() takes the
    // stream from the UniqueFile so that it is closed only once.
    ok = std::fflush(file.get()) == 0 && ok;
    ok = std::fclose(file.release()) == 0 && ok;

    std::error_code ec;
    if (ok) {
        // Keep the permissions an operator gave the file.
        fs::file_status status = fs::status(target, ec);
        // Permissions are copied only from an existing target; a failure to copy them is cleared
        // and the rename still goes ahead.
        if (!ec && fs::exists(status))
            fs::permissions(temporary, status.permissions(), fs::perm_options::replace, ec);
        ec.clear();
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    // On any failure the temporary file is removed and the target keeps its old contents.
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

}  // namespace

size_t ReadProfileString(std::string_view section, std::string_view key,
                         std::string_view defaultText, char* buffer, size_t size,
                         std::string_view file) {
    if (!buffer || size == 0) return 0;
    std::optional<std::string> value = LookUp(section, key, file);
    std::string_view text;
    if (value) {
        text = *value;
    } else {
        text = defaultText;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    }
    // With size 10, the value "1234567890" copies "123456789" and returns 9.
    const size_t n = std::min(text.size(), size - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return n;
}

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   std::string_view file) {
    std::optional<std::string> value = LookUp(section, key, file);
    return value ? ParseLeadingInt(*value) : defaultValue;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
    if (!ValidName(section) || !ValidName(key) ||
        value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const std::string path = ResolveDataPath(file);
    // An empty resolved path ends the write before any file is touched.
    if (path.empty()) return false;
    std::string text;
    const ReadResult read = ReadProfileText(path, &text);
    // kTooLarge and kUnreadable stop the write here, so such a file is never rewritten; kMissing
    // starts from empty text, which SetIniValue turns into a new section and key.
    if (read != ReadResult::kOk && read != ReadResult::kMissing) return false;
    return ReplaceFile(path, SetIniValue(text, section, key, value));
}
