// The link file "ini/play.dat": seven 256-byte records, slot i at offset 256 * i, each a link
// text followed by a NUL. And the plain-text form operators edit: one line a slot, in slot
// order, optionally led by the slot number and a tab (as `links print` writes it).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skin {

inline constexpr int kLinkSlots = 7;
inline constexpr size_t kLinkRecordBytes = 256;
inline constexpr size_t kLinkFileBytes = kLinkSlots * kLinkRecordBytes;
inline constexpr size_t kMaxLinkBytes = kLinkRecordBytes - 1;  // room for the NUL

using LinkTexts = std::array<std::string, kLinkSlots>;

struct LinkRecord {
    std::string text;      // the bytes before the first NUL (all read bytes without one)
    size_t bytesRead = 0;  // how much of the record the file holds: 0 to 256
    bool hasNul = false;
};

struct LinkFile {
    size_t fileBytes = 0;
    std::array<LinkRecord, kLinkSlots> records;
};

// Splits file bytes into records as the launcher reads them: a short file fills the records
// only as far as it goes; bytes beyond 1792 are not read.
LinkFile ParseLinkFile(std::string_view bytes);

// The 1792 file bytes for the texts, or an empty string and a reason naming the slot when a
// text does not fit a record (over 255 bytes) or holds a NUL.
std::string EncodeLinkFile(const LinkTexts& links, std::string* error);

// Reads the text form; on failure returns false with a reason naming the line. Exactly seven
// lines; a CR before a line feed is dropped; a leading "<slot>\t" must name the line's slot.
bool ParseLinkText(std::string_view text, LinkTexts* links, std::string* error);

// The text form of the records: "<slot>\t<text>\n" for each slot.
std::string FormatLinkText(const LinkFile& file);

}  // namespace skin
