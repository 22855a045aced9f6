#include "sound/sound_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kFramesPerBuffer = 1024;  // about 23 ms at 44.1 kHz

int ToMixVolume(int volume) { return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100; }

}  // namespace

bool SoundEngine::Open() {
    if (open_) return true;
    // SDL would otherwise take SIGINT and SIGTERM for a quit event nobody reads, and the
    // launcher could no longer be stopped with them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kFramesPerBuffer) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may have granted another rate or layout; sounds are converted to that.
    int rate = kRate;
    int channels = kOutputChannels;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    cache_ = std::make_unique<ChunkCache>(WaveOutput{rate, channels});
    open_ = true;
    return true;
}

void SoundEngine::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    cache_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool SoundEngine::SetMasterVolume(int volume) {
    if (!open_) return false;
    Mix_MasterVolume(ToMixVolume(volume));
    return true;
}

bool SoundEngine::Play(const char* path, int volume) {
    if (!open_ || path == nullptr) return false;
    Mix_Chunk* chunk = cache_->Get(path);
    if (chunk == nullptr) return false;
    // Only this thread starts sounds, so a free channel stays free until we use it.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return false;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, ToMixVolume(volume));
    return Mix_PlayChannel(channel, chunk, 0) >= 0;
}
