// Wave files written by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The defaults are what LevelWave gets by passing {}: 16-bit mono at 22050 Hz.
struct WaveFormatFields {
    std::uint16_t tag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// Writes the low 16 bits of v, low byte first; the casts drop any higher bits.
inline void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, each half itself written low byte first.
inline void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// Writes the first four characters of id, then the declared length, then the body. The declared
// length may disagree with body.size(), which lets tests build headers that lie. An odd body gets
// one zero pad byte that declared does not count.
inline void PutChunk(std::vector<std::uint8_t>& out, const char* id,
                     const std::vector<std::uint8_t>& body, std::uint32_t declared) {
    out.insert(out.end(), id, id + 4);
    PutLe32(out, declared);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) out.push_back(0);
}

inline std::vector<std::uint8_t> FmtBody(const WaveFormatFields& f) {
    std::vector<std::uint8_t> body;
    // Bytes a frame, for example 2 × 16 / 8 = 4; integer division gives 0 below 8 bits a frame.
    const std::uint32_t block = f.channels * f.bits / 8;
    PutLe16(body, f.tag);
    PutLe16(body, f.channels);
    PutLe32(body, f.rate);
    // Byte rate in 32 bits: 44100 × 4 = 176400.
    PutLe32(body, f.rate * block);
    PutLe16(body, block);
    PutLe16(body, f.bits);
    return body;
}

inline std::vector<std::uint8_t> RiffWave(const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size counts the 4-byte "WAVE" tag and the chunks, but not the 8-byte RIFF header
    // itself.
    PutLe32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// A plain wave file: "fmt " then "data" holding `data`.
inline std::vector<std::uint8_t> WaveFile(const WaveFormatFields& f,
                                          const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "fmt ", FmtBody(f), 16);
    PutChunk(chunks, "data", data, static_cast<std::uint32_t>(data.size()));
    return RiffWave(chunks);
}

// 16-bit mono at 22050 Hz holding one constant level: after mixing, its loudness can be read
// off the peak, whatever the resampler's phase.
inline std::vector<std::uint8_t> LevelWave(std::int16_t level, double seconds) {
    std::vector<std::uint8_t> data;
    // Truncates: 22050 × 0.1 gives 2205 frames, and 22050 × 0.01 = 220.5 gives 220.
    const int frames = static_cast<int>(22050 * seconds);
    for (int i = 0; i < frames; ++i) PutLe16(data, static_cast<std::uint16_t>(level));
    return WaveFile({}, data);
}
