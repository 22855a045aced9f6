#include "gfx/picture_loader.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "gfx/bmp_reader.h"
#include "gfx/tga_reader.h"
#include "platform/data_path.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or nullopt when it cannot be read or exceeds kMaxPictureFileBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::FILE* f) {
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = 64 * 1024;
    // The size, when the stream tells it, rejects an oversized file without reading it.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0 && static_cast<uint64_t>(size) > kMaxPictureFileBytes) return std::nullopt;
        if (size > 0) bytes.reserve(static_cast<size_t>(size) + kChunk);
    }
    if (std::fseek(f, 0, SEEK_SET) != 0) return std::nullopt;
    for (;;) {
        size_t used = bytes.size();
        if (used > kMaxPictureFileBytes) return std::nullopt;
        bytes.resize(used + kChunk);
        size_t got = std::fread(bytes.data() + used, 1, kChunk, f);
        bytes.resize(used + got);
        if (got < kChunk) break;
    }
    if (std::ferror(f) || bytes.size() > kMaxPictureFileBytes) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<CPicture> DecodePictureFile(std::span<const uint8_t> file) {
    // The BMP attempt is followed by TGA once more, which reads these same bytes the same way
    // as the first attempt, so it is not repeated.
    if (std::optional<CPicture> pic = gfx::DecodeTga(file)) return pic;
    return gfx::DecodeBmp(file);
}

std::optional<CPicture> LoadPictureFile(const char* path) {
    if (!path || !*path) return std::nullopt;
    FilePtr f(OpenDataFile(path, "rb"));
    if (!f) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(f.get());
    f.reset();
    if (!bytes) return std::nullopt;
    return DecodePictureFile(*bytes);
}
