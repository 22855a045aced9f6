// A recording stand-in for the sound module: tests link it in place of Velsound.
#pragma once

#include <string>
#include <vector>

namespace fake_sound {
// One line a call: "init", "volume 100", "process 0 0", "play <path> 0 0 0 0 100", "destroy".
extern std::vector<std::string> calls;
extern int initResult;  // what DXSoundinit returns
void Reset();
// The calls that play a file, as their paths.
std::vector<std::string> Played();
}  // namespace fake_sound
