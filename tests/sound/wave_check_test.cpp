/*
 * Feeds IsAcceptableWave a table of wave files built with the fixture helpers and checks each
 * verdict against one device output. Each row builds its bytes through a function, so a single
 * loop runs every case and names the failing row. The accepted rows cover an ordinary tone, a long
 * file, chunks out of order, a padded odd chunk and a data length larger than the file. The
 * refused rows cover broken headers and chunks, zero fields, and small files at very low rates.
 */
#include "sound/wave_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/sound/wave_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One device for every row: the low-rate rows are refused because of how far they are from this
// output.
constexpr WaveOutput kDevice{44100, 2};

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// One table row: a name printed on mismatch, a builder for the file bytes, and the expected
// verdict.
struct Case {
    std::string name;
    std::function<Bytes()> make;
    bool accepted;
};

TEST(WaveCheck, AcceptsPlayableWavesAndRefusesTheRest) {
    const std::vector<Case> cases = {
        {"short mono tone", [] { return LevelWave(1000, 0.1); }, true},
        {"a minute of 44.1 kHz stereo",
         [] {
             // 44100 frames a second × 4 bytes a frame (2 channels × 16 bits) × 60 seconds =
             // 10,584,000 bytes of silence.
             return WaveFile({1, 2, 44100, 16}, Zeros(44100 * 4 * 60));
         },
         true},
        {"data before fmt",
         [] {
             Bytes chunks;
             // The data chunk comes before fmt here, and the file is still expected to pass.
             PutChunk(chunks, "data", Zeros(100), 100);
             PutChunk(chunks, "fmt ", FmtBody({}), 16);
             return RiffWave(chunks);
         },
         true},
        {"odd chunk padded before fmt",
         [] {
             Bytes chunks;
             // PutChunk pads the 3-byte body to 4 bytes, so the declared length and the bytes on
             // disk differ by the pad byte.
             PutChunk(chunks, "LIST", Zeros(3), 3);
             PutChunk(chunks, "fmt ", FmtBody({}), 16);
             PutChunk(chunks, "data", Zeros(100), 100);
             return RiffWave(chunks);
         },
         true},
        // The decoder reads only what is there, however long the data claims to be.
        {"data length beyond the end",
         [] {
             Bytes chunks;
             PutChunk(chunks, "fmt ", FmtBody({}), 16);
             PutChunk(chunks, "data", Zeros(100), 0xFFFFFFF0u);
             return RiffWave(chunks);
         },
         true},
        {"empty", [] { return Bytes{}; }, false},
        {"junk", [] { return Bytes(64, 0x5A); }, false},
        {"RIFF but not WAVE",
         [] {
             // Offset 8 is the form type that follows "RIFF" and the 4-byte size (see RiffWave),
             // so "WAVE" becomes "AAVE".
             Bytes b = LevelWave(1000, 0.01);
             b[8] = 'A';
             return b;
         },
         false},
        {"no data chunk",
         [] {
             Bytes chunks;
             PutChunk(chunks, "fmt ", FmtBody({}), 16);
             return RiffWave(chunks);
         },
         false},
        {"no fmt chunk",
         [] {
             Bytes chunks;
             PutChunk(chunks, "data", Zeros(100), 100);
             return RiffWave(chunks);
         },
         false},
        {"fmt too short",
         [] {
             Bytes chunks;
             // 14 bytes is two short of the 16 that FmtBody writes.
             PutChunk(chunks, "fmt ", Zeros(14), 14);
             PutChunk(chunks, "data", Zeros(100), 100);
             return RiffWave(chunks);
         },
         false},
        {"fmt cut off by the end of file",
         [] {
             // RiffWave({}) gives only the 12-byte header; the fmt header that follows declares 16
             // bytes, but just 3 follow it (1, 0, 1).
             Bytes b = RiffWave({});
             b.insert(b.end(), {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1});
             return b;
         },
         false},
        {"chunk length past the end hides fmt",
         [] {
             Bytes chunks;
             // JUNK declares 0xFFFFFFFF bytes, so stepping past it by its declared length leaves
             // the file before fmt and data are reached.
             PutChunk(chunks, "JUNK", Zeros(4), 0xFFFFFFFFu);
             PutChunk(chunks, "fmt ", FmtBody({}), 16);
             PutChunk(chunks, "data", Zeros(100), 100);
             return RiffWave(chunks);
         },
         false},
        {"no channels",
         [] {
             return WaveFile({1, 0, 22050, 16}, Zeros(100));
         },
         false},
        {"rate zero",
         [] {
             return WaveFile({1, 1, 0, 16}, Zeros(100));
         },
         false},
        // Small files whose conversion to the device's rate would take gigabytes.
        {"rate of 1 Hz",
         [] {
             // At 1 Hz, 4000 bytes are 2000 frames; taken up to 44100 Hz, that is 88,200,000
             // frames.
             return WaveFile({1, 1, 1, 16}, Zeros(4000));
         },
         false},
        {"8 kHz 8-bit, two megabytes",
         [] {
             // 2 << 20 = 2,097,152 one-byte frames at 8000 Hz, about 262 seconds.
             return WaveFile({1, 1, 8000, 8}, Zeros(2 << 20));
         },
         false},
        {"4-bit ADPCM at 4 kHz, a megabyte",
         [] {
             // Tag 2 with 4 bits: FmtBody's block is 1 × 4 / 8 = 0, so the byte rate and block
             // align are written as 0.
             return WaveFile({2, 1, 4000, 4}, Zeros(1 << 20));
         },
         false},
    };
    // Each row's file is built fresh, and the name on a failure shows which verdict differed.
    for (const Case& c : cases) {
        const Bytes bytes = c.make();
        EXPECT_EQ(IsAcceptableWave(bytes, kDevice), c.accepted) << c.name;
    }
}

}  // namespace
