/*
 * Turns the text of debug.log back into the list of its records' messages. A record ends at the
 * first " -- " that is followed by a valid 24-character time text and a line feed. A separator
 * inside a message, or a line feed inside one, therefore stays part of that message. If the
 * remaining bytes hold no valid record ending, "<malformed>" is added and parsing stops.
 */
#include "tests/data/log_records.h"

#include <cctype>
#include <string_view>

#include "data/diag_log.h"

namespace {

// The list is checked only in steps of 3 bytes, so a match that would straddle two names, such as
// "unM", is never found.
bool OneOf(std::string_view word, std::string_view list) {
    for (size_t i = 0; i + 3 <= list.size(); i += 3)
        if (list.substr(i, 3) == word) return true;
    return false;
}

// The caller has to keep at + count within the text. IsTimeText does this by checking the size
// first.
bool DigitsAt(std::string_view text, size_t at, size_t count) {
    for (size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "Www Mmm dd hh:mm:ss yyyy"
bool IsTimeText(std::string_view t) {
    // The size check comes first, so every index that follows is in range.
    return t.size() == 24 && OneOf(t.substr(0, 3), "SunMonTueWedThuFriSat") && t[3] == ' ' &&
           OneOf(t.substr(4, 3), "JanFebMarAprMayJunJulAugSepOctNovDec") && t[7] == ' ' &&
           DigitsAt(t, 8, 2) && t[10] == ' ' && DigitsAt(t, 11, 2) && t[13] == ':' &&
           DigitsAt(t, 14, 2) && t[16] == ':' && DigitsAt(t, 17, 2) && t[19] == ' ' &&
           DigitsAt(t, 20, 4);
}

}  // namespace

std::vector<std::string> LogMessages(const std::string& logText) {
    const std::string_view text = logText;
    constexpr std::string_view kSeparator = " -- ";
    constexpr size_t kTail = 4 + 24 + 1;  // separator, time text, line feed
    std::vector<std::string> messages;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t at = text.find(kSeparator, pos);
        // Skips each separator that does not end a valid record, for example one that is part of a
        // message.
        while (at != std::string_view::npos &&
               !(at + kTail <= text.size() && IsTimeText(text.substr(at + 4, 24)) &&
                 text[at + kTail - 1] == '\n'))
            at = text.find(kSeparator, at + 1);
        // Bytes that never reach a valid ending cannot be split into records, so only the marker
        // is added.
        if (at == std::string_view::npos) {
            messages.push_back("<malformed>");
            break;
        }
        messages.emplace_back(text.substr(pos, at - pos));
        pos = at + kTail;
    }
    return messages;
}

void ResetDiagnostics() {
    // Forgetting the recent messages keeps a test's first log call from being dropped as a repeat.
    g_recentLogMessages.clear();
    g_bErrorBoxOpen = 0;
}
