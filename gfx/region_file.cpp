/*
 * Reads window outline files into regions. ApplyRegionFile opens the file, ReadRegionBlock loads
 * the length-prefixed block, and CreateRegionFromData checks the header and gathers the
 * rectangles. A read or parse failure still calls SetWindowRgn, with no region.
 */
#include "gfx/region_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "gfx/byte_reader.h"
#include "gfx/checked_size.h"
#include "platform/data_path.h"
#include "platform/wnd.h"

namespace {

// Read copies raw bytes into RegionDataHeader, so its fields come out right only in little-endian
// order.
static_assert(std::endian::native == std::endian::little, "headers are read by copying bytes");

#pragma pack(push, 1)
struct RegionDataHeader {
    uint32_t headerSize;  // 32
    uint32_t type;        // 1: rectangles
    uint32_t count;       // rectangles that follow
    uint32_t listBytes;   // not consulted
    int32_t bound[4];     // not consulted
};
#pragma pack(pop)
// Packing keeps the struct at 32 bytes, the value headerSize must equal.
static_assert(sizeof(RegionDataHeader) == 32);

constexpr uint32_t kRectanglesType = 1;
constexpr uint64_t kRectBytes = 16;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadRegionBlock(std::FILE* file) {
    uint8_t len[4];
    if (std::fread(len, 1, 4, file) != 4) return std::nullopt;
    const uint32_t n = len[0] | len[1] << 8 | len[2] << 16 | static_cast<uint32_t>(len[3]) << 24;
    // Checked before any allocation, so a huge claimed length costs no memory.
    if (n > kMaxRegionDataBytes) return std::nullopt;
    // Grown as bytes arrive, so a short file never costs the memory its length claims.
    std::vector<uint8_t> block;
    constexpr size_t kChunk = 64 * 1024;
    // For N = 100000 this reads one 65536-byte chunk, then 34464 bytes; any short read fails the
    // whole block.
    while (block.size() < n) {
        size_t used = block.size(), want = std::min<size_t>(kChunk, n - used);
        block.resize(used + want);
        size_t got = std::fread(block.data() + used, 1, want, file);
        block.resize(used + got);
        if (got < want) return std::nullopt;
    }
    return block;
}

std::optional<Region> CreateRegionFromData(std::span<const uint8_t> block) {
    gfx::ByteReader r(block);
    if (r.Remaining() < sizeof(RegionDataHeader)) return std::nullopt;
    RegionDataHeader h;
    r.Read(&h, sizeof h);
    if (h.headerSize != sizeof(RegionDataHeader) || h.type != kRectanglesType) return std::nullopt;
    // Compared by division, so count * 16 is never formed; 40 remaining bytes allow 2 rectangles.
    if (r.Remaining() / kRectBytes < h.count) return std::nullopt;

    Region region;
    for (uint32_t i = 0; i < h.count; ++i) {
        CRect rc;
        rc.left = static_cast<int32_t>(r.U32());
        rc.top = static_cast<int32_t>(r.U32());
        rc.right = static_cast<int32_t>(r.U32());
        rc.bottom = static_cast<int32_t>(r.U32());
        // An empty rectangle is skipped, but its 16 bytes are still consumed.
        if (!rc.IsEmpty()) region.rects.push_back(rc);
    }
    return region;
}

void ApplyRegionFile(CWnd* wnd, const char* path) {
    if (!wnd || !path) return;
    std::unique_ptr<std::FILE, FileCloser> f(OpenDataFile(path, "rb"));
    if (!f) return;
    std::optional<std::vector<uint8_t>> block = ReadRegionBlock(f.get());
    f.reset();
    std::optional<Region> region;
    // Without a valid block, region stays empty and the window is left with no region.
    if (block) region = CreateRegionFromData(*block);
    wnd->SetWindowRgn(std::move(region), true);
}
