/*
 * Finds and rewrites one key of an INI text held in memory. LineCursor splits the text into lines
 * with content and line-end ranges, Parse sorts each line into section header, key line or other,
 * and Locate walks the lines once to record where the asked section and key stand. FindIniValue
 * cuts the value out of that location as a view into the given text. SetIniValue builds a new
 * string by splicing the value into the key line, or by inserting a key line and, when needed, a
 * section header, copying every other byte unchanged.
 */
#include "data/ini_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Both names are trimmed of blanks and only ASCII A to Z is folded; bytes above 127 must match
// exactly, so " game times " matches "Game Times".
bool NamesMatch(std::string_view fromFile, std::string_view asked) {
    fromFile = TrimBlanks(fromFile);
    asked = TrimBlanks(asked);
    if (fromFile.size() != asked.size()) return false;
    for (size_t i = 0; i < asked.size(); ++i) {
        unsigned char a = fromFile[i], b = asked[i];
        if (a >= 'A' && a <= 'Z') a += 'a' - 'A';
        if (b >= 'A' && b <= 'Z') b += 'a' - 'A';
        if (a != b) return false;
    }
    return true;
}

// One line of the text: [begin, contentEnd) is its content, [contentEnd, end) its line end.
struct Line {
    size_t begin = 0;
    size_t contentEnd = 0;
    size_t end = 0;
};

class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}
    bool Next(Line* line) {
        if (m_pos >= m_text.size()) return false;
        line->begin = m_pos;
        size_t feed = m_text.find('\n', m_pos);
        if (feed == std::string_view::npos) {
            line->contentEnd = line->end = m_text.size();
        } else {
            line->end = feed + 1;
            // A CR is dropped from the content only when it sits right before the LF; a CR
            // anywhere else stays in the content.
            line->contentEnd = (feed > m_pos && m_text[feed - 1] == '\r') ? feed - 1 : feed;
        }
        m_pos = line->end;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

enum class LineKind { kOther, kSection, kKey };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;
    size_t valueBegin = 0;  // offset in the text just after the key's '='
};

ParsedLine Parse(std::string_view text, const Line& line) {
    ParsedLine parsed;
    std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
    size_t start = 0;
    while (start < content.size() && IsBlank(content[start])) ++start;
    // Blank lines and lines whose first non-blank byte is ';' are kOther; a ';' later in a line is
    // ordinary text, so "a=1 ;x" has the value "1 ;x".
    if (start == content.size() || content[start] == ';') return parsed;
    if (content[start] == '[') {
        size_t close = content.find(']', start);
        // A '[' without a ']' makes the line kOther, never a key line, even when an '=' follows.
        if (close == std::string_view::npos) return parsed;
        parsed.kind = LineKind::kSection;
        // The name is everything between '[' and the first ']', blanks included, which NamesMatch
        // trims later; text after the ']' is ignored.
        parsed.name = content.substr(start + 1, close - start - 1);
        return parsed;
    }
    size_t equals = content.find('=', start);
    if (equals == std::string_view::npos) return parsed;
    parsed.kind = LineKind::kKey;
    parsed.name = content.substr(start, equals - start);
    // The offset is into the whole text, not the line, so callers index the text directly.
    parsed.valueBegin = line.begin + equals + 1;
    return parsed;
}

// Where key and section stand in the text.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine;
    size_t keyValueBegin = 0;
    Line lastLineOfKeys;  // the section's header or its last key line
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    LineCursor cursor(text);
    Line line;
    bool inSection = false;
    while (cursor.Next(&line)) {
        ParsedLine parsed = Parse(text, line);
        if (parsed.kind == LineKind::kSection) {
            // Any header after the matched section ends the search, so a key in a later section of
            // the same name is never seen and lastLineOfKeys stays in the first one.
            if (inSection) break;  // only the first section of the name counts
            if (NamesMatch(parsed.name, section)) {
                // Keys before the first matching header are ignored, because inSection is still
                // false for them.
                inSection = where.sectionFound = true;
                where.lastLineOfKeys = line;
            }
        } else if (parsed.kind == LineKind::kKey && inSection) {
            where.lastLineOfKeys = line;
            if (NamesMatch(parsed.name, key)) {
                where.keyFound = true;
                where.keyLine = line;
                where.keyValueBegin = parsed.valueBegin;
                // The first matching key ends the walk; a later duplicate in the same section is
                // neither read nor rewritten.
                break;
            }
        }
    }
    return where;
}

std::string_view LineEndOf(std::string_view text) {
    size_t feed = text.find('\n');
    // Only the first LF decides: "a\r\nb\n" gives "\r\n", "a\nb\r\n" gives "\n", and text without
    // any LF gives "\r\n".
    if (feed != std::string_view::npos && (feed == 0 || text[feed - 1] != '\r')) return "\n";
    return "\r\n";
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    Location where = Locate(text, section, key);
    if (!where.keyFound) return std::nullopt;
    std::string_view value = TrimBlanks(
        text.substr(where.keyValueBegin, where.keyLine.contentEnd - where.keyValueBegin));
    // Quotes are removed only when both ends hold the same quote byte and at least two bytes
    // remain, so a lone '"' stays as the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::string_view eol = LineEndOf(text);
    Location where = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    if (where.keyFound) {
        size_t keep = where.keyValueBegin;
        while (keep < where.keyLine.contentEnd && IsBlank(text[keep])) ++keep;
        out.append(text.substr(0, keep));
        out.append(value);
        out.append(text.substr(where.keyLine.contentEnd));
        return out;
    }

    std::string addition;
    if (!where.sectionFound) {
        addition.append("[").append(section).append("]").append(eol);
    }
    addition.append(key).append("=").append(value).append(eol);

    // A found section takes the new key right after its header or last key line, ahead of any
    // comment or other line that follows; otherwise the addition goes at the end of the text.
    const size_t at = where.sectionFound ? where.lastLineOfKeys.end : text.size();
    out.append(text.substr(0, at));
    // This covers a last line without a line end: adding section B to "[A]\nx=1" gives
    // "[A]\nx=1\n[B]\nKey=value\n".
    if (at > 0 && text[at - 1] != '\n') out.append(eol);  // the line before had no line end
    out.append(addition);
    out.append(text.substr(at));
    return out;
}
