/*
 * Stands in for the sound module's C entry points: each call appends one text line to
 * fake_sound::calls and makes no sound. Tests then compare the sequence. initResult sets what
 * DXSoundinit returns, and Reset clears both between tests.
 */
#include "tests/support/fake_velsound.h"

#include "sound/velsound.h"

namespace fake_sound {
std::vector<std::string> calls;
int initResult = 0;

void Reset() {
    calls.clear();
    initResult = 0;
}

std::vector<std::string> Played() {
    std::vector<std::string> paths;
    for (const std::string& c : calls)
        if (c.rfind("play ", 0) == 0) paths.push_back(c.substr(5, c.find(' ', 5) - 5));
    return paths;
}
}  // namespace fake_sound

using fake_sound::calls;

extern "C" {
int DXSoundinit(void*) {
    calls.push_back("init");
    return fake_sound::initResult;
}
int DXSetSoundVolume(int volume) {
    calls.push_back("volume " + std::to_string(volume));
    return 0;
}
int DXProcessSound(int a, int b) {
    calls.push_back("process " + std::to_string(a) + " " + std::to_string(b));
    return 0;
}
int DXPlaySound(const char* path, int a, int b, int c, int d, int volume) {
    // A null path is recorded as "(null)" and is not dereferenced.
    calls.push_back("play " + std::string(path ? path : "(null)") + " " + std::to_string(a) + " " +
                    std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) + " " +
                    std::to_string(volume));
    return 0;
}
void DXDestroy(void) { calls.push_back("destroy"); }
}
