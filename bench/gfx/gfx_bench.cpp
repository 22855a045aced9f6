// Decoding and blending speed. Each decoder runs against stb_image on the same bytes in memory,
// and the blend against memcpy of the same bytes (the floor); the ratios (of CPU time, steadier
// on a shared machine) print at the end.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/picture_draw.h"
#include "gfx/picture_loader.h"

namespace {

// Every synthetic picture has the full window size.
constexpr int kW = 800, kH = 600;

// Little-endian writers, as the BMP and TGA header fields need.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back(x >> 8 & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A skin-like picture: flat areas, gradients and some noise, so runs and literals both occur.
uint32_t Colour(int x, int y) {
    // Seeded once and shared by every call, so the noise differs between the pictures built but
    // the whole set repeats from run to run.
    static std::mt19937 rng(7);
    if (y < 200) return 0x203040;                                       // flat
    if (y < 400) return (x * 255 / kW) << 16 | (y & 0xFF) << 8 | 0x40;  // gradient
    return rng() & 0xFFFFFF;                                            // noise
}
// Mostly clear or opaque, with soft edges, as button pictures are.
uint32_t SkinAlpha(int x, int y) {
    // Distance to the nearest edge: alpha rises by 16 per pixel over the outer 16 pixels (edge 3
    // gives 48, edge 16 or more gives 255), with a fully clear box in the middle.
    int edge = std::min({x, y, kW - 1 - x, kH - 1 - y});
    if (x > 300 && x < 500 && y > 250 && y < 350) return 0;
    return edge >= 16 ? 255 : edge * 16;
}

// Builds a 54-byte header (14 file bytes plus the 40-byte info header), an optional 256-entry
// palette, and bottom-up rows padded to 4 bytes. An 800-pixel row is 800 bytes at 8 bits and 2400
// at 24 bits.
std::vector<uint8_t> Bmp(int bits) {
    std::vector<uint8_t> v = {'B', 'M'};
    const uint32_t stride = (kW * bits / 8 + 3) & ~3u;
    const uint32_t paletteBytes = bits == 8 ? 1024 : 0;
    Put32(v, 54 + paletteBytes + stride * kH);
    Put32(v, 0);
    Put32(v, 54 + paletteBytes);
    Put32(v, 40);
    Put32(v, kW);
    Put32(v, kH);
    Put16(v, 1);
    Put16(v, bits);
    for (int i = 0; i < 6; ++i) Put32(v, 0);
    for (uint32_t i = 0; i < paletteBytes / 4; ++i) Put32(v, i * 0x010203u & 0xFFFFFF);
    // A positive height in the header means rows are stored bottom-up, so y runs downward from the
    // last row.
    for (int y = kH - 1; y >= 0; --y) {
        size_t start = v.size();
        for (int x = 0; x < kW; ++x) {
            uint32_t c = Colour(x, y);
            if (bits == 8)
                v.push_back(static_cast<uint8_t>(c ^ c >> 8));
            else
                v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
        // Pads the row out to the stride with zeros.
        v.resize(start + stride, 0);
    }
    return v;
}

std::vector<uint8_t> Tga(int depth, bool rle, uint32_t (*alpha)(int, int)) {
    // Image type 2 is uncompressed true colour and 10 is run-length encoded; the descriptor byte
    // 0x20 marks rows stored top first, matching the y loop.
    std::vector<uint8_t> v = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(v, kW);
    Put16(v, kH);
    v.push_back(static_cast<uint8_t>(depth));
    v.push_back(0x20);
    const size_t bytes = depth / 8;
    // Bytes go out in B, G, R, A order, cut to depth/8, so 24-bit pictures drop the alpha byte.
    auto pixel = [&](int x, int y) {
        uint32_t c = Colour(x, y) | alpha(x, y) << 24;
        uint8_t p[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
        return std::vector<uint8_t>(p, p + bytes);
    };
    std::vector<std::vector<uint8_t>> all;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) all.push_back(pixel(x, y));
    if (!rle) {
        for (const auto& p : all) v.insert(v.end(), p.begin(), p.end());
        return v;
    }
    // Greedy packets over the whole picture (packets cross rows).
    for (size_t i = 0; i < all.size();) {
        size_t run = 1;
        while (i + run < all.size() && run < 128 && all[i + run] == all[i]) ++run;
        if (run >= 2) {
            v.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            v.insert(v.end(), all[i].begin(), all[i].end());
            i += run;
            continue;
        }
        size_t lit = 1;
        while (i + lit < all.size() && lit < 128 &&
               !(i + lit + 1 < all.size() && all[i + lit] == all[i + lit + 1]))
            ++lit;
        v.push_back(static_cast<uint8_t>(lit - 1));
        for (size_t k = 0; k < lit; ++k) v.insert(v.end(), all[i + k].begin(), all[i + k].end());
        i += lit;
    }
    return v;
}

uint32_t NoAlpha(int, int) { return 0; }
// Alpha stays between 1 and 254, never fully clear or opaque, so every pixel takes the blending
// path.
uint32_t PartialAlpha(int x, int y) { return 1 + (x * 7 + y * 3) % 254; }

void DecodeOurs(benchmark::State& state, const std::vector<uint8_t>* file) {
    for (auto _ : state) {
        std::optional<CPicture> pic = DecodePictureFile(*file);
        if (!pic) state.SkipWithError("did not decode");
        benchmark::DoNotOptimize(pic->Row(0));
    }
}

void DecodeStb(benchmark::State& state, const std::vector<uint8_t>* file) {
    for (auto _ : state) {
        int w, h, comp;
        stbi_uc* p =
            stbi_load_from_memory(file->data(), static_cast<int>(file->size()), &w, &h, &comp, 0);
        if (!p) state.SkipWithError("stb did not decode");
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
}

// Draws the whole picture at the origin onto a surface of the same size on each iteration.
void Blend(benchmark::State& state, const CPicture* pic) {
    Surface surface(kW, kH);
    CDC dc(&surface, surface.Bounds());
    for (auto _ : state) {
        DrawPicture(dc, *pic, 0, 0);
        benchmark::DoNotOptimize(surface.Row(0));
    }
}

// Copies the same 800 x 600 x 4 bytes a blend writes, which gives the floor for the blend ratios.
// ClobberMemory stops the compiler from treating the copy as unused.
void Copy(benchmark::State& state, const CPicture* pic) {
    Surface surface(kW, kH);
    for (auto _ : state) {
        std::memcpy(surface.Row(0), pic->Row(0), size_t{kW} * kH * 4);
        benchmark::DoNotOptimize(surface.Row(0));
        benchmark::ClobberMemory();
    }
}

// Keeps each benchmark's CPU time by name while printing the usual console output. Single runs are
// recorded unless a median for that name has already arrived, and a median overwrites the time and
// marks the name.
class Collector : public benchmark::ConsoleReporter {
public:
    // With --benchmark_repetitions the medians are used, otherwise the single runs.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !m_medians.count(r.run_name.str()))
                m_times[r.run_name.str()] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_times[r.run_name.str()] = r.GetAdjustedCPUTime();
                m_medians.insert(r.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints a's CPU time divided by b's; for example, 300 µs against 400 µs prints 0.75. It
    // prints nothing when either benchmark did not run, as happens when it is left out by a
    // filter.
    void PrintRatio(const std::string& name, const std::string& a, const std::string& b,
                    const char* meaning) const {
        auto x = m_times.find(a), y = m_times.find(b);
        if (x == m_times.end() || y == m_times.end()) return;
        std::printf("ratio %-28s %6.2f  (%s)\n", name.c_str(), x->second / y->second, meaning);
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
    // Static, so the pointers handed to RegisterBenchmark stay valid while the benchmarks run.
    // Building the files here keeps encoding out of the timed loops.
    static const std::vector<uint8_t> bmp8 = Bmp(8), bmp24 = Bmp(24),
                                      tga24 = Tga(24, false, NoAlpha),
                                      tga32 = Tga(32, false, SkinAlpha),
                                      tga32rle = Tga(32, true, SkinAlpha);
    static const CPicture skin = *DecodePictureFile(tga32);
    static const CPicture partial = *DecodePictureFile(Tga(32, false, PartialAlpha));
    // These names feed both registration and the ratio lookups, so both must build the same
    // "decode/NAME/ours" and "decode/NAME/stb" strings.
    const std::pair<const char*, const std::vector<uint8_t>*> files[] = {{"bmp8", &bmp8},
                                                                         {"bmp24", &bmp24},
                                                                         {"tga24", &tga24},
                                                                         {"tga32", &tga32},
                                                                         {"tga32rle", &tga32rle}};
    for (const auto& [name, file] : files) {
        benchmark::RegisterBenchmark((std::string("decode/") + name + "/ours").c_str(), DecodeOurs,
                                     file)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("decode/") + name + "/stb").c_str(), DecodeStb,
                                     file)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("blend/skin_alpha", Blend, &skin)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("blend/partial_alpha", Blend, &partial)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("blend/memcpy", Copy, &skin)->Unit(benchmark::kMicrosecond);

    // Runs after registration and consumes the --benchmark_* flags.
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The last entry of AvailableBlendKernels is the one reported as in use.
    std::printf("blend kernel in use: %s\n", gfx::AvailableBlendKernels().back().name);
    for (const auto& [name, file] : files)
        reporter.PrintRatio(std::string("decode ") + name + " ours/stb",
                            std::string("decode/") + name + "/ours",
                            std::string("decode/") + name + "/stb", "target <= 1");
    reporter.PrintRatio("blend skin alpha/memcpy", "blend/skin_alpha", "blend/memcpy",
                        "target <= 3");
    reporter.PrintRatio("blend partial alpha/memcpy", "blend/partial_alpha", "blend/memcpy",
                        "every pixel blended");
    benchmark::Shutdown();
    return 0;
}
