/*
 * Mixes tones into one sample buffer, then writes it as a 16-bit mono PCM RIFF WAVE file at
 * kWaveRate. Overlapping tones add, and the sum is clamped only when it is converted to samples.
 */
#include "tools/demo/wave_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/demo/le_bytes.h"

namespace demo {
namespace {

// Length of the linear fade in and out. At 22050 Hz it is about 88 samples, so each tone starts
// and ends at zero level.
constexpr double kAttackSec = 0.004;

}  // namespace

std::string SynthesiseWave(const std::vector<Tone>& tones, double lengthSec) {
    const size_t count = static_cast<size_t>(lengthSec * kWaveRate);
    std::vector<double> mix(count, 0.0);
    for (const Tone& t : tones) {
        double phase = 0;
        const size_t first = static_cast<size_t>(t.startSec * kWaveRate);
        // A tone running past the end is cut at count. One starting beyond the end gets no
        // samples, since last is then below first.
        const size_t last = std::min(count, first + static_cast<size_t>(t.lengthSec * kWaveRate));
        for (size_t i = first; i < last; ++i) {
            const double time = double(i - first) / kWaveRate;
            const double hz = t.startHz + (t.endHz - t.startHz) * time / t.lengthSec;
            // The phase is summed sample by sample rather than computed as hz * time, so it stays
            // continuous while the frequency glides.
            phase += 2 * std::numbers::pi * hz / kWaveRate;
            const double attack = std::min(1.0, time / kAttackSec);
            const double release = std::min(1.0, (t.lengthSec - time) / kAttackSec);
            const double envelope = attack * release * std::exp(-time / t.decaySec);
            mix[i] += t.level * envelope * (std::sin(phase) + t.overtone * std::sin(2 * phase));
        }
    }
    const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
    std::string out = "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kWaveRate);
    Put32(out, kWaveRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (double v : mix) {
        // Clamped to ±1 and scaled to ±32767; the casts keep the two's-complement bits of negative
        // samples.
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
        Put16(out, static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(s))));
    }
    return out;
}

}  // namespace demo
