/*
 * Converts the seven-slot link file between its fixed binary records, texts in memory, and the
 * plain text operators edit. ParseLinkFile and FormatLinkText turn a file into printable text.
 * ParseLinkText and EncodeLinkFile turn edited text back into file bytes, and both refuse texts
 * over 255 bytes or holding a NUL, so every encoded record keeps its terminating NUL.
 */
#include "tools/link_file.h"

#include <algorithm>
#include <vector>

namespace skin {

LinkFile ParseLinkFile(std::string_view bytes) {
    LinkFile file;
    file.fileBytes = bytes.size();
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const size_t offset = slot * kLinkRecordBytes;
        // A short file leaves later records at their defaults: empty text, bytesRead 0, hasNul
        // false. A 600-byte file fills slots 0 and 1, gives slot 2 its first 88 bytes, and leaves
        // slots 3 to 6 unread.
        if (offset >= bytes.size()) break;
        std::string_view record = bytes.substr(offset, kLinkRecordBytes);
        LinkRecord& r = file.records[slot];
        r.bytesRead = record.size();
        const size_t nul = record.find('\0');
        r.hasNul = nul != std::string_view::npos;
        // With no NUL, nul is npos and substr keeps the whole record, so every read byte becomes
        // text.
        r.text = std::string(record.substr(0, nul));
    }
    return file;
}

std::string EncodeLinkFile(const LinkTexts& links, std::string* error) {
    // Starting from 1792 zero bytes supplies each record's NUL and trailing padding, so only the
    // text bytes are copied in.
    std::string out(kLinkFileBytes, '\0');
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const std::string& text = links[slot];
        if (text.size() > kMaxLinkBytes) {
            *error = "slot " + std::to_string(slot) + ": link is " + std::to_string(text.size()) +
                     " bytes; a record holds at most " + std::to_string(kMaxLinkBytes);
            return {};
        }
        if (text.find('\0') != std::string::npos) {
            *error = "slot " + std::to_string(slot) + ": link holds a NUL byte";
            return {};
        }
        std::copy(text.begin(), text.end(), out.begin() + slot * kLinkRecordBytes);
    }
    return out;
}

bool ParseLinkText(std::string_view text, LinkTexts* links, std::string* error) {
    std::vector<std::string_view> lines;
    // Splits on LF. A final line feed does not start another line, so "a\nb\n" gives two lines,
    // while "a\n\n" gives "a" and an empty line. An empty text gives no lines.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    if (lines.size() > kLinkSlots) {
        *error = "line " + std::to_string(kLinkSlots + 1) + ": more than " +
                 std::to_string(kLinkSlots) + " lines (one a slot, 0 to 6)";
        return false;
    }
    if (lines.size() < kLinkSlots) {
        *error = "line " + std::to_string(lines.size() + 1) + ": missing; " +
                 std::to_string(kLinkSlots) + " lines are needed (one a slot, 0 to 6), found " +
                 std::to_string(lines.size());
        return false;
    }
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        std::string_view line = lines[slot];
        const std::string where = "line " + std::to_string(slot + 1) + ": ";
        // An optional "<slot>\t" in front, as `links print` writes it.
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // Digits count as a prefix only when a tab follows them; a bare "3" or "3 x" is kept whole
        // as link text.
        if (digits > 0 && digits < line.size() && line[digits] == '\t') {
            // The digits are compared as text, so "01\t" on the second line is refused even though
            // its number is 1.
            if (line.substr(0, digits) != std::to_string(slot)) {
                *error = where + "names slot " + std::string(line.substr(0, digits)) +
                         " but stands in the place of slot " + std::to_string(slot);
                return false;
            }
            // The length and NUL checks below apply to the text after the prefix.
            line.remove_prefix(digits + 1);
        }
        if (line.size() > kMaxLinkBytes) {
            *error = where + "link is " + std::to_string(line.size()) +
                     " bytes; a record holds at most " + std::to_string(kMaxLinkBytes);
            return false;
        }
        if (line.find('\0') != std::string_view::npos) {
            *error = where + "link holds a NUL byte";
            return false;
        }
        (*links)[slot] = std::string(line);
    }
    return true;
}

// Writes the "<slot>\t" prefix that ParseLinkText accepts and checks against the line's position.
std::string FormatLinkText(const LinkFile& file) {
    std::string out;
    for (int slot = 0; slot < kLinkSlots; ++slot)
        out += std::to_string(slot) + "\t" + file.records[slot].text + "\n";
    return out;
}

}  // namespace skin
