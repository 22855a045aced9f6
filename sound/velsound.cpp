// The exports: each takes the module's lock, forwards to the one engine and lets nothing
// escape across the C boundary.
#include "sound/velsound.h"

#include <mutex>

#include "sound/sound_engine.h"

namespace {

std::mutex g_lock;

// Never destroyed: if the host exits without DXDestroy, the system reclaims the device, and
// no audio teardown runs from static destructors while other libraries unload.
SoundEngine& Engine() {
    static SoundEngine* const engine = new SoundEngine;
    return *engine;
}

template <typename Call>
int Guarded(Call call) noexcept {
    try {
        std::lock_guard<std::mutex> hold(g_lock);
        return call() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace

extern "C" {

int DXSoundinit(void* /*hWnd*/) {
    return Guarded([] { return Engine().Open(); });
}

int DXSetSoundVolume(int volume) {
    return Guarded([volume] { return Engine().SetMasterVolume(volume); });
}

int DXProcessSound(int /*reserved1*/, int /*reserved2*/) { return 0; }

int DXPlaySound(const char* wavePath, int /*reserved1*/, int /*reserved2*/, int /*reserved3*/,
                int /*reserved4*/, int volume) {
    return Guarded([wavePath, volume] { return Engine().Play(wavePath, volume); });
}

void DXDestroy(void) {
    Guarded([] {
        Engine().Close();
        return true;
    });
}

}  // extern "C"
