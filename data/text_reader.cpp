/*
 * Turns a file or bytes in memory into a byte stream with CR LF read as LF and one byte of
 * push-back. Every reading helper goes only through Get and Unget, so each sees translated bytes
 * and the line count stays in step.
 */
#include "data/text_reader.h"

#include <climits>

int TextReader::RawGet() {
    if (m_file) return std::getc(m_file);
    if (m_pos >= m_bytes.size()) return EOF;
    return static_cast<unsigned char>(m_bytes[m_pos++]);
}

void TextReader::RawUnget(int c) {
    if (m_file)
        std::ungetc(c, m_file);
    else
        --m_pos;
}

int TextReader::Get() {
    int c;
    if (m_nPushed != kNone) {
        c = m_nPushed;
        m_nPushed = kNone;
    } else {
        c = RawGet();
        if (c == '\r') {
            // A CR not followed by LF stays a CR, and the byte after it goes back to the source so
            // the next read returns it.
            int next = RawGet();
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                RawUnget(next);
        }
    }
    if (c == '\n' && m_nLine < INT_MAX) ++m_nLine;  // a huge file must not overflow it
    return c;
}

void TextReader::Unget(int c) {
    if (c == EOF) return;
    m_nPushed = c;
    // This balances the count Get made, so reading the line feed again does not count it twice.
    if (c == '\n') --m_nLine;
}

bool TextReader::ReadLine(char* buffer, size_t size) {
    if (size < 2) return false;
    size_t n = 0;
    while (n + 1 < size) {
        int c = Get();
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return n > 0;
}

void TextReader::SkipSpace() {
    int c;
    while (IsCSpace(c = Get())) {
    }
    Unget(c);
}

bool TextReader::MatchLiteral(std::string_view literal) {
    for (char expected : literal) {
        int c = Get();
        if (c != static_cast<unsigned char>(expected)) {
            Unget(c);
            return false;
        }
    }
    return true;
}

bool TextReader::ReadToken(size_t maxBytes, std::string* token, size_t* runLength) {
    token->clear();
    SkipSpace();
    size_t length = 0;
    int c;
    while ((c = Get()) != EOF && !IsCSpace(c)) {
        // The whole run is consumed but only maxBytes bytes are kept: with maxBytes 3 and "abcde",
        // token is "abc", length is 5, and the call fails.
        if (length++ < maxBytes) token->push_back(static_cast<char>(c));
    }
    Unget(c);
    if (runLength) *runLength = length;
    return length > 0 && length <= maxBytes;
}
