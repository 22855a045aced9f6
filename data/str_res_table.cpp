/*
 * Fills the id-to-text map from a line-based file and answers lookups with a fixed fallback text.
 */
#include "data/str_res_table.h"

#include <cstring>

#include "data/decimal.h"
#include "data/diag_log.h"
#include "data/file_handle.h"
#include "data/text_reader.h"
#include "platform/data_path.h"

namespace {
constexpr const char* kStrResPath = "ini/StrRes.ini";
constexpr size_t kLineBufferSize = 1024;
}  // namespace

void CStrResTable::Load() {
    UniqueFile file(OpenDataFile(kStrResPath, "rb"));
    if (!file) {
        ErrorBox("can't open file:%s\xA3\xA1", kStrResPath);  // ends in a full-width '!' (GBK)
        return;
    }
    TextReader in(file.get());
    char line[kLineBufferSize];
    while (in.ReadLine(line, sizeof line)) {
        size_t length = std::strlen(line);
        if (length == 0) continue;
        // Only a final line feed is cut here, so trailing blanks stay part of the stored text.
        if (line[length - 1] == '\n') line[--length] = '\0';
        if (line[0] == ';') continue;
        const char* equals = std::strchr(line, '=');
        if (!equals) continue;
        // The id is the number before the first '=', read with wrapping; "abc=x" is stored under
        // id 0 and "-1=x" under 4294967295.
        const uint32_t id = ParseLeadingDecimal(std::string_view(line, equals - line));
        // The text is everything after the first '=', further '=' signs included; a repeated id
        // overwrites the earlier text.
        m_strings[id] = equals + 1;
    }
}

const char* CStrResTable::Get(uint32_t id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? "STR_ERROR" : it->second.c_str();
}
