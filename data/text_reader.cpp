#include "data/text_reader.h"

int TextReader::Get() {
    if (m_nPushed != kNone) {
        int c = m_nPushed;
        m_nPushed = kNone;
        return c;
    }
    int c = std::getc(m_file);
    if (c == '\r') {
        int next = std::getc(m_file);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, m_file);
    }
    return c;
}

void TextReader::Unget(int c) {
    if (c != EOF) m_nPushed = c;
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

bool TextReader::ReadToken(size_t maxBytes, std::string* token) {
    token->clear();
    SkipSpace();
    size_t length = 0;
    int c;
    while ((c = Get()) != EOF && !IsCSpace(c)) {
        if (length++ < maxBytes) token->push_back(static_cast<char>(c));
    }
    Unget(c);
    return length > 0 && length <= maxBytes;
}
