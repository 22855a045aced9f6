/*
 * Implements skintool rgn in two directions. The make form decides inside or outside for each PNG
 * pixel by alpha or by colour key, reduces the mask to rectangles with MaskToRects and writes them
 * with EncodeOutlineFile. The --draw form reads a block with ReadRegionBlock, checks it with
 * CreateRegionFromData and paints the resulting rectangles opaque white on a transparent PNG.
 * RunRgnCommand chooses the form only by whether the first argument is --draw.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "gfx/region_file.h"
#include "tools/commands.h"
#include "tools/outline_data.h"
#include "tools/png_io.h"

namespace skin {
namespace {

constexpr char kUsage[] =
    "usage: skintool rgn FROM.png TO.rgn [--colour-key RRGGBB]\n"
    "       skintool rgn --draw FROM.rgn TO.png [WIDTH HEIGHT]\n";

constexpr char kHelp[] =
    "\n"
    "The first form makes an outline file from a PNG mask. A pixel is inside the outline when\n"
    "its alpha is above 127; with --colour-key, when its colour is not RRGGBB (alpha is then\n"
    "ignored). Each row is cut into runs of inside pixels, and consecutive rows with the same\n"
    "runs are joined into one band of rectangles. Coordinates are pixels from the window's\n"
    "top-left corner: an outline for the main window (Ini/PlayMask.rgn) is drawn on an\n"
    "800 x 600 mask, one for the web page pane (Ini/flashMask.rgn) in the pane's own\n"
    "coordinates (it sits at x 40, y 37 of the window).\n"
    "\n"
    "The second form reads an outline file as the launcher does and draws it: inside opaque\n"
    "white, outside transparent, WIDTH x HEIGHT pixels (default: to the outline's right and\n"
    "bottom edges). An outline the launcher would reject is an error.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, decoded or written, 2 wrong usage.\n";

// Takes the text by value so a leading '#' can be stripped. Exactly six hex digits of either case
// are needed: "#FF8000" gives 0xFF8000, while "FF80" or "12345g" give nothing.
std::optional<uint32_t> ParseColour(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the value four bits, so "FF8000" builds 0xFF8000, the same layout as
        // rgb in MakeOutline.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

std::optional<int> ParseSide(const std::string& text) {
    // Allowing at most five digits keeps value at most 99999, so value * 10 cannot overflow before
    // the range check against 1 to kMaxPngSide.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxPngSide) return std::nullopt;
    return value;
}

int MakeOutline(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<uint32_t> key;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both spellings are accepted, and a later key replaces an earlier one.
        if (args[i] == "--colour-key" || args[i] == "--color-key") {
            if (i + 1 == args.size())
                return UsageError(err, "rgn", "--colour-key needs RRGGBB", kUsage);
            key = ParseColour(args[++i]);
            if (!key)
                return UsageError(err, "rgn", "colour key \"" + args[i] + "\" is not RRGGBB",
                                  kUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return UsageError(err, "rgn", "expected FROM.png and TO.rgn", kUsage);

    std::string error;
    const std::optional<RgbaImage> png = ReadPng(files[0], &error);
    if (!png) {
        err << "skintool rgn: " << error << "\n";
        return kExitFailed;
    }
    // One mask byte per pixel: four RGBA bytes per pixel, so size / 4 is width times height.
    Mask mask{png->width, png->height, std::vector<uint8_t>(png->rgba.size() / 4)};
    for (int y = 0; y < png->height; ++y)
        for (int x = 0; x < png->width; ++x) {
            const uint8_t* p = png->At(x, y);
            // Packs the pixel as 0xRRGGBB to compare with the key: pixel 255,128,0 gives 0xFF8000,
            // which equals key "FF8000", so that pixel is outside.
            const uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            // With a key, alpha is ignored, so a fully transparent pixel of another colour counts
            // as inside.
            mask.inside[static_cast<size_t>(y) * png->width + x] = key ? rgb != *key : p[3] > 127;
        }
    const std::vector<CRect> rects = MaskToRects(mask);
    // An empty outline is still written; the user only gets a warning.
    if (rects.empty())
        err << "skintool rgn: warning: " << files[0]
            << " has no inside pixel: a window with this outline is invisible\n";
    const std::string bytes = EncodeOutlineFile(rects);
    // Writes straight over TO.rgn with no temporary file.
    std::ofstream file(files[1], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        err << "skintool rgn: " << files[1] << ": cannot be written\n";
        return kExitFailed;
    }
    CRect bounds;
    for (const CRect& r : rects) bounds = bounds.Union(r);
    out << files[1] << ": " << rects.size() << " rectangles, bounds " << bounds.left << ","
        << bounds.top << " to " << bounds.right << "," << bounds.bottom << "\n";
    return kExitOk;
}

int DrawOutline(const Args& args, std::ostream& out, std::ostream& err) {
    // WIDTH and HEIGHT come together or not at all, so only two or four arguments fit.
    if (args.size() != 2 && args.size() != 4)
        return UsageError(err, "rgn", "--draw expects FROM.rgn TO.png [WIDTH HEIGHT]", kUsage);
    std::optional<int> width, height;
    if (args.size() == 4) {
        width = ParseSide(args[2]);
        height = ParseSide(args[3]);
        if (!width || !height)
            return UsageError(err, "rgn", "WIDTH and HEIGHT must be 1 to 16384", kUsage);
    }
    std::FILE* file = std::fopen(args[0].c_str(), "rb");
    if (!file) {
        err << "skintool rgn: " << args[0] << ": cannot be opened\n";
        return kExitFailed;
    }
    // The file is closed as soon as the read is done, whether or not a block came back.
    const std::optional<std::vector<uint8_t>> block = ReadRegionBlock(file);
    std::fclose(file);
    if (!block) {
        err << "skintool rgn: " << args[0]
            << ": not an outline file (shorter than 4 bytes, a length over 16 MiB, or fewer "
               "bytes than its length says)\n";
        return kExitFailed;
    }
    const std::optional<Region> region = CreateRegionFromData(*block);
    if (!region) {
        err << "skintool rgn: " << args[0]
            << ": region creation rejects the block (header size not 32, type not 1, or "
               "rectangles beyond its length)\n";
        return kExitFailed;
    }
    CRect bounds;
    for (const CRect& r : region->rects) bounds = bounds.Union(r);
    // Without a given size, the image runs to the outline's right and bottom edges, clamped to 1
    // to kMaxPngSide. An outline ending at 800,600 gives 800 x 600, and a bound below 1 gives 1.
    const int w = width.value_or(std::clamp(bounds.right, 1, kMaxPngSide));
    const int h = height.value_or(std::clamp(bounds.bottom, 1, kMaxPngSide));
    const Mask mask = RectsToMask(region->rects, w, h);
    // All bytes start at zero, which is transparent. Each inside pixel gets 255 in all four
    // channels, which is opaque white.
    RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
    for (size_t i = 0; i < mask.inside.size(); ++i)
        if (mask.inside[i]) std::fill_n(image.rgba.begin() + i * 4, 4, uint8_t{255});
    std::string error;
    if (!WritePng(args[1], image, &error)) {
        err << "skintool rgn: " << error << "\n";
        return kExitFailed;
    }
    out << args[1] << ": " << w << " x " << h << ", " << region->rects.size() << " rectangles\n";
    return kExitOk;
}

}  // namespace

int RunRgnCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage << kHelp;
        return kExitOk;
    }
    // Only the first argument is tested for --draw, and it is removed before DrawOutline sees the
    // rest.
    if (!args.empty() && args[0] == "--draw")
        return DrawOutline(Args(args.begin() + 1, args.end()), out, err);
    return MakeOutline(args, out, err);
}

}  // namespace skin
