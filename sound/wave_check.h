// A look at a wave file's headers before the decoder sees it, so that whatever file sits at a
// sound's path can cost no more memory than a sound we are willing to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The format every sound is converted to: the open audio device's.
struct WaveOutput {
    int rate;
    int channels;
};

// Files larger than this are not read at all.
inline constexpr std::uint64_t kMaxWaveFileBytes = 64ull << 20;

// Bound on the memory one decoded sound may take, the converter's working copy included
// (about a minute and a half of 44.1 kHz stereo).
inline constexpr std::uint64_t kMaxDecodedWaveBytes = 64ull << 20;

// True for a RIFF WAVE file with a "fmt " chunk (non-zero channels and rate) and a "data"
// chunk whose conversion to `out` stays within kMaxDecodedWaveBytes. Whether the decoder
// knows the encoding is left to the decoder.
bool IsAcceptableWave(std::span<const std::uint8_t> bytes, WaveOutput out);
