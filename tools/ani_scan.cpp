#include "tools/ani_scan.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace skin {
namespace {

constexpr size_t kLineBufferSize = 1024;
constexpr size_t kMaxTokenBytes = 259;
constexpr int kFrameCountModulus = 64;
constexpr int kEnd = -1;

constexpr bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads bytes as the C runtime's text mode does (CR LF reads as LF) and knows its line.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    int Get() {
        m_lastPos = m_pos;
        if (m_pos >= m_bytes.size()) return kEnd;
        unsigned char c = static_cast<unsigned char>(m_bytes[m_pos++]);
        if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
            ++m_pos;
            c = '\n';
        }
        if (c == '\n') ++m_nLine;
        return c;
    }
    void Unget(int c) {
        if (c == kEnd) return;
        if (c == '\n') --m_nLine;
        m_pos = m_lastPos;
    }
    int Line() const { return m_nLine; }

    // fgets into a 1024-byte buffer: at most 1023 bytes, through a line feed.
    bool ReadLine(std::string* line) {
        line->clear();
        while (line->size() + 1 < kLineBufferSize) {
            int c = Get();
            if (c == kEnd) break;
            line->push_back(static_cast<char>(c));
            if (c == '\n') break;
        }
        return !line->empty();
    }
    void SkipSpace() {
        int c;
        while (IsSpace(c = Get())) {
        }
        Unget(c);
    }
    bool MatchLiteral(std::string_view literal) {
        for (char expected : literal) {
            int c = Get();
            if (c != static_cast<unsigned char>(expected)) {
                Unget(c);
                return false;
            }
        }
        return true;
    }
    // scanf's %s; the byte count of the run goes to *length even when it is too long.
    bool ReadToken(std::string* token, size_t* length) {
        token->clear();
        SkipSpace();
        *length = 0;
        int c;
        while ((c = Get()) != kEnd && !IsSpace(c)) {
            if ((*length)++ < kMaxTokenBytes) token->push_back(static_cast<char>(c));
        }
        Unget(c);
        return *length > 0 && *length <= kMaxTokenBytes;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
    size_t m_lastPos = 0;
    int m_nLine = 1;
};

// scanf's "%d", keeping the signed remainder modulo 64 and the value cut to a long.
bool ReadCount(Reader& in, int* count, long* declared) {
    in.SkipSpace();
    int c = in.Get();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.Get();
    }
    if (c < '0' || c > '9') {
        in.Unget(c);
        return false;
    }
    int remainder = 0;
    long value = 0;
    for (; c >= '0' && c <= '9'; c = in.Get()) {
        remainder = (remainder * 10 + (c - '0')) % kFrameCountModulus;
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (c - '0');
    }
    in.Unget(c);
    *count = negative ? -remainder : remainder;
    *declared = negative ? -value : value;
    return true;
}

std::string Printable(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

AniScan ScanAnimationList(std::string_view bytes) {
    AniScan scan;
    Reader in(bytes);
    std::string piece;
    for (;;) {
        const int line = in.Line();
        if (!in.ReadLine(&piece)) break;
        // The launcher works on a C string: a NUL ends the line early.
        std::string text(piece.c_str());
        if (text.empty() || text[0] != '[') continue;
        if (text.back() == '\n') text.pop_back();

        size_t begin = 1;
        while (begin < text.size() && IsSpace(static_cast<unsigned char>(text[begin]))) ++begin;
        if (begin == text.size()) continue;
        size_t end = begin;
        while (end < text.size() && !IsSpace(static_cast<unsigned char>(text[end]))) ++end;
        std::string name = text.substr(begin, std::min(end - begin, kMaxTokenBytes));
        const size_t close = name.find(']');
        if (close == std::string::npos) {
            scan.error = {line, "title line without ']' directly after the name: \"" +
                                    Printable(text) + "\""};
            return scan;
        }
        name.resize(close);

        const int amountLine = in.Line();
        int count = 0;
        long declared = 0;
        if (!in.MatchLiteral("FrameAmount=") || !ReadCount(in, &count, &declared)) {
            scan.error = {amountLine, "[" + name +
                                          "]: expected \"FrameAmount=<number>\" at the "
                                          "start of the line after the title"};
            return scan;
        }
        in.SkipSpace();

        AniEntry entry;
        entry.titleLine = line;
        entry.declaredCount = declared;
        if (declared < 0 || declared >= kFrameCountModulus) {
            scan.notes.push_back(
                {amountLine, "[" + name + "]: FrameAmount=" + std::to_string(declared) + " gives " +
                                 std::to_string(std::max(count, 0)) +
                                 " frames (the count is taken modulo 64, a negative one is 0)"});
        }
        for (int i = 0; i < count; ++i) {
            const int frameLine = in.Line();
            const std::string label = "Frame" + std::to_string(i) + "=";
            std::string token;
            size_t length = 0;
            if (!in.MatchLiteral(label)) {
                scan.error = {frameLine, "[" + name + "]: expected \"" + label +
                                             "<path>\" (frame " + std::to_string(i + 1) + " of " +
                                             std::to_string(count) + ")"};
                return scan;
            }
            if (!in.ReadToken(&token, &length)) {
                scan.error = {frameLine, "[" + name + "]: " + label +
                                             (length == 0 ? " has no path"
                                                          : " path is " + std::to_string(length) +
                                                                " bytes; at most 259 are read")};
                return scan;
            }
            in.SkipSpace();
            entry.frames.push_back(std::string(token.c_str()));
            entry.frameLines.push_back(frameLine);
        }
        auto it = scan.entries.find(name);
        if (it != scan.entries.end()) {
            scan.notes.push_back({line, "[" + name + "] replaces the entry of line " +
                                            std::to_string(it->second.titleLine)});
            it->second = std::move(entry);
        } else {
            scan.entries.emplace(std::move(name), std::move(entry));
        }
    }
    return scan;
}

}  // namespace skin
