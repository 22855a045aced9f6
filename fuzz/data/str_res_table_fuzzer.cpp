// The string table reader on arbitrary bytes.
#include <cstdlib>
#include <cstring>

#include "data/str_res_table.h"
#include "fuzz/data/fuzz_workdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorkdir dir;
    dir.Write("ini/StrRes.ini", data, size);
    CStrResTable table;
    table.Load();
    for (const auto& [id, text] : table.m_strings) {
        if (std::strlen(table.Get(id)) != text.size()) std::abort();  // no NUL inside a text
        if (text.size() > 1022) std::abort();
    }
    if (!table.m_strings.count(10048) && std::strcmp(table.Get(10048), "STR_ERROR") != 0)
        std::abort();
    return 0;
}
