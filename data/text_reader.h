// Reads a data file as the C runtime's text mode does on the launcher's home platform: CR LF
// reads as LF, every other byte as it is. Offers the two ways the data files are read: whole
// lines in fixed pieces (fgets) and scanf-like matching from the current position. Reads from
// an open file or from bytes in memory (the skin tools check files they have already read),
// and counts lines so that callers can say where something is.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// White space as the C locale's isspace sees it.
constexpr bool IsCSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class TextReader {
public:
    explicit TextReader(std::FILE* file) : m_file(file) {}           // not owned
    explicit TextReader(std::string_view bytes) : m_bytes(bytes) {}  // not copied

    // The next byte, or EOF.
    int Get();
    // Puts back the byte Get returned last (one at most).
    void Unget(int c);
    // The 1-based number of the line the next byte stands on.
    int Line() const { return m_nLine; }

    // fgets: up to size - 1 bytes, stopping after a line feed, NUL-terminated. False at the
    // end of the file when nothing was read (and for a size below 2).
    bool ReadLine(char* buffer, size_t size);

    // Skips white space (a blank in a scanf format).
    void SkipSpace();
    // Matches literal bytes one by one; on a mismatch the bytes matched so far are consumed.
    bool MatchLiteral(std::string_view literal);
    // scanf's %s: skips white space, then reads a run of other bytes. Fails at the end of the
    // file or when the run is longer than maxBytes (the run is consumed either way). The run's
    // full length goes to *runLength when given.
    bool ReadToken(size_t maxBytes, std::string* token, size_t* runLength = nullptr);

private:
    int RawGet();
    void RawUnget(int c);

    std::FILE* m_file = nullptr;
    std::string_view m_bytes;
    size_t m_pos = 0;
    int m_nPushed = kNone;
    int m_nLine = 1;
    static constexpr int kNone = -2;
};
