/*
 * Parses an animation table. Each entry is a line starting with '[' whose first word, cut at ']',
 * names it. The name line is followed by "FrameAmount=" and a count, then that many labelled frame
 * paths in order. Entries go into a map by name, and a later entry with the same name replaces the
 * earlier one. At the first malformed piece the reader fills the error with its kind, line and
 * what was known, and returns false; entries already read stay in the map. An optional observer
 * hears each entry's start, frames and end, and a local default one stands in when none is given.
 */
#include "data/ani_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "data/text_reader.h"

namespace {

constexpr size_t kLineBufferSize = 1024;
constexpr size_t kMaxTokenBytes = 259;  // the name and path buffers hold 260 bytes
constexpr int kFrameCountModulus = 64;

// Reads scanf's "%d" from the reader but keeps only the signed remainder modulo 64, which is
// all the count needs, so that any number of digits is read without overflow. The value as
// written, cut to the range of a long, goes to *declared for those who explain the file.
bool ReadFrameCount(TextReader& in, int* count, long* declared) {
    // Examples: "70" gives count 6 and declared 70; "64" gives count 0. A negative count such as
    // -3 makes the frame loop read nothing.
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
        // Saturates at LONG_MAX instead of overflowing.
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (c - '0');
    }
    // Puts back the first non-digit so the caller's SkipSpace or MatchLiteral sees it.
    in.Unget(c);
    *count = negative ? -remainder : remainder;
    *declared = negative ? -value : value;
    return true;
}

// The text a C string would show: the bytes before the first NUL.
std::string UpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

bool ReadAniEntries(TextReader& in, std::map<std::string, FrameList>* entries,
                    AniFormatError* error, AniReadObserver* observer) {
    AniReadObserver silent;
    AniReadObserver& watch = observer ? *observer : silent;

    char line[kLineBufferSize];
    for (;;) {
        const int titleLine = in.Line();
        if (!in.ReadLine(line, sizeof line)) break;
        size_t length = std::strlen(line);
        // Between entries, any line not starting with '[' is ignored.
        if (length == 0 || line[0] != '[') continue;
        if (line[length - 1] == '\n') line[--length] = '\0';

        const char* begin = line + 1;
        while (IsCSpace(static_cast<unsigned char>(*begin))) ++begin;
        // A '[' followed only by spaces is skipped, not reported as an error.
        if (*begin == '\0') continue;
        const char* end = begin;
        while (*end != '\0' && !IsCSpace(static_cast<unsigned char>(*end))) ++end;
        // The name is the first word after '[', at most 259 bytes. "[Bg] x" gives "Bg", while "[
        // Bg ]" gives the word "Bg" with no ']' and fails as a title error.
        std::string name(begin, std::min<size_t>(end - begin, kMaxTokenBytes));
        const size_t close = name.find(']');
        if (close == std::string::npos) {
            *error = {};
            error->kind = AniFormatError::Kind::kTitle;
            error->line = titleLine;
            error->titleLine = line;
            return false;
        }
        name.resize(close);

        const int amountLine = in.Line();
        int count = 0;
        long declared = 0;
        if (!in.MatchLiteral("FrameAmount=") || !ReadFrameCount(in, &count, &declared)) {
            *error = {};
            error->kind = AniFormatError::Kind::kFrameAmount;
            error->line = amountLine;
            error->name = name;
            return false;
        }
        in.SkipSpace();
        watch.OnEntryBegin(name, titleLine, amountLine, declared, count);

        FrameList frames;
        std::string token;
        // Labels must run from Frame0= upward in order, each matched exactly.
        for (int i = 0; i < count; ++i) {
            const int frameLine = in.Line();
            const std::string label = "Frame" + std::to_string(i) + "=";
            const bool labelled = in.MatchLiteral(label);
            size_t pathBytes = 0;
            if (!labelled || !in.ReadToken(kMaxTokenBytes, &token, &pathBytes)) {
                *error = {};
                error->kind =
                    labelled ? AniFormatError::Kind::kFramePath : AniFormatError::Kind::kFrameLabel;
                error->line = frameLine;
                error->name = name;
                error->frame = i;
                error->frameCount = count;
                error->pathBytes = pathBytes;
                return false;
            }
            in.SkipSpace();
            // An embedded NUL byte ends the stored path.
            frames.push_back(UpToNul(token));
            watch.OnFrame(i, frames.back(), frameLine);
        }
        (*entries)[name] = std::move(frames);
        watch.OnEntryEnd(name);
    }
    return true;
}
