#include "data/ani_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/diag_log.h"
#include "data/file_handle.h"
#include "data/text_reader.h"
#include "platform/data_path.h"

namespace {

constexpr size_t kLineBufferSize = 1024;
constexpr size_t kMaxTokenBytes = 259;  // the name and path buffers hold 260 bytes
constexpr int kFrameCountModulus = 64;

// Reads scanf's "%d" from the reader but keeps only the signed remainder modulo 64, which is
// all the count needs, so that any number of digits is read without overflow.
bool ReadFrameCount(TextReader& in, int* count) {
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
    for (; c >= '0' && c <= '9'; c = in.Get())
        remainder = (remainder * 10 + (c - '0')) % kFrameCountModulus;
    in.Unget(c);
    *count = negative ? -remainder : remainder;
    return true;
}

// The text a C string would show: the bytes before the first NUL.
std::string UpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

int CAniTable::Load(const char* path) {
    if (!path) return 0;
    UniqueFile file(OpenDataFile(path, "rb"));
    if (!file) return 0;
    TextReader in(file.get());

    char line[kLineBufferSize];
    while (in.ReadLine(line, sizeof line)) {
        size_t length = std::strlen(line);
        if (length == 0 || line[0] != '[') continue;
        if (line[length - 1] == '\n') line[--length] = '\0';

        const char* begin = line + 1;
        while (IsCSpace(static_cast<unsigned char>(*begin))) ++begin;
        if (*begin == '\0') continue;
        const char* end = begin;
        while (*end != '\0' && !IsCSpace(static_cast<unsigned char>(*end))) ++end;
        std::string name(begin, std::min<size_t>(end - begin, kMaxTokenBytes));
        const size_t close = name.find(']');
        if (close == std::string::npos) {
            file.reset();
            LogToFile("Error Title line %s in %s", line, path);
            return 0;
        }
        name.resize(close);

        int count = 0;
        if (!in.MatchLiteral("FrameAmount=") || !ReadFrameCount(in, &count)) {
            file.reset();
            LogToFile("FrameAmount error in [%s] of %s", name.c_str(), path);
            return 0;
        }
        in.SkipSpace();

        FrameList frames;
        std::string token;
        for (int i = 0; i < count; ++i) {
            const std::string label = "Frame" + std::to_string(i) + "=";
            if (!in.MatchLiteral(label) || !in.ReadToken(kMaxTokenBytes, &token)) {
                file.reset();
                char pattern[32];
                std::snprintf(pattern, sizeof pattern, "Frame%d=%%s\n", i);
                LogToFile("%s error in [%s] of %s", pattern, name.c_str(), path);
                return 0;
            }
            in.SkipSpace();
            frames.push_back(UpToNul(token));
        }
        m_entries[name] = std::move(frames);
    }

    file.reset();
    TraceDebug("total %d ani info found in %s", static_cast<int>(m_entries.size()), path);
    return 1;
}

const FrameList* CAniTable::Find(const char* name) const {
    if (!name) return nullptr;
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}
