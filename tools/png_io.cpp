/*
 * Reads and writes PNG files through stb_image, checking limits before any decoding. ReadPng loads
 * the whole file into memory, then checks its size, signature and header dimensions, and only then
 * decodes to four channels. WritePng first checks that the buffer holds exactly width * height * 4
 * bytes.
 */
#include "tools/png_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace skin {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG files larger than this are not read at all.
constexpr size_t kMaxPngFileBytes = size_t{256} << 20;

// Lets unique_ptr release the decoded buffer with stb's own free on every return path.
struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace

std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be opened";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    // tellg gives -1 when the size cannot be found, and the negative check refuses that case too.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxPngFileBytes) {
        *error = path + ": too large to read";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), size);
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        *error = path + ": not a PNG file";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so a picture over kMaxPngSide a side is refused before any pixel
    // buffer is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        *error = path + ": unreadable PNG (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide) {
        *error = path + ": " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels is outside 1 to " + std::to_string(kMaxPngSide) + " a side";
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        *error = path + ": unreadable PNG (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image{width, height, {}};
    // Copies the pixels out, so stb's buffer is freed when pixels goes out of scope.
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return image;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        *error = path + ": nothing to write";
        return false;
    }
    // A stride of width * 4 means tightly packed rows with no padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace skin
