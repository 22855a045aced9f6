// Short synthesised sounds for the demo skin, as 16-bit PCM mono wave files.
#pragma once

#include <string>
#include <vector>

namespace demo {

inline constexpr int kWaveRate = 22050;

// A tone: a sine gliding from startHz to endHz, with a second partial an octave up at
// overtone times the level, a short attack and an exponential decay.
struct Tone {
    double startSec;
    double lengthSec;
    double startHz;
    double endHz;
    double level;     // 0 to 1
    double decaySec;  // time for the level to fall to 1/e
    double overtone;
};

// The tones mixed into one RIFF WAVE file of the given length.
std::string SynthesiseWave(const std::vector<Tone>& tones, double lengthSec);

}  // namespace demo
