// The audio output and what plays on it: one SDL_mixer device with a fixed set of channels,
// mixed on SDL's audio thread, and the cache of decoded sounds.
#pragma once

#include <memory>

#include "sound/chunk_cache.h"

class SoundEngine {
public:
    // Sounds that can play at once. A sound started while all are busy takes the channel of
    // the one that started earliest: the newest feedback matters more than an old tail.
    static constexpr int kChannels = 16;

    SoundEngine() = default;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;
    ~SoundEngine() { Close(); }

    // Opens the default audio device; true when it is open (also when it already was).
    bool Open();
    // Stops every sound, frees them and closes the device. Harmless when not open.
    void Close();

    // Volumes are 0..100, clamped. Both return false when the device is not open.
    bool SetMasterVolume(int volume);
    bool Play(const char* path, int volume);

private:
    bool open_ = false;
    std::unique_ptr<ChunkCache> cache_;
};
