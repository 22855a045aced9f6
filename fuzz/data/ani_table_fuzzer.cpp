// The animation list reader on arbitrary bytes.
#include <cstdio>
#include <cstdlib>

#include "data/ani_table.h"
#include "fuzz/data/fuzz_workdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorkdir dir;
    dir.Write("ani/play.ani", data, size);
    std::remove("debug.log");  // format errors go here; keep it from growing run after run

    CAniTable table;
    table.Load("ani/play.ani");
    for (const auto& [name, frames] : table.m_entries) {
        if (table.Find(name.c_str()) != &frames) std::abort();
        if (frames.size() >= 64) std::abort();
        for (const std::string& path : frames)
            if (path.size() > 259) std::abort();
    }
    return 0;
}
