// The outline file reader and region creation, fed through a memory stream as from a file.
#include <cstdio>

#include "gfx/region_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    std::optional<std::vector<uint8_t>> block = ReadRegionBlock(f);
    std::fclose(f);
    if (block) {
        std::optional<Region> region = CreateRegionFromData(*block);
        if (region) region->Contains({10, 10});
    }
    CreateRegionFromData({data, size});
    return 0;
}
