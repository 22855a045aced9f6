// The sound module's five exports, with C linkage. The launcher includes this header as its
// import declarations and links the module (libVelsound.so, Velsound.dll) found beside it.
//
// Every call is safe at any time: before DXSoundinit, after it failed, and after DXDestroy the
// other calls do nothing and report -1. Results: 0 when the call did its work, -1 otherwise.
// All calls are meant for one thread (the launcher's UI thread); they are serialised anyway.
#pragma once

#if defined(_WIN32)
#if defined(VELSOUND_BUILDING)
#define VELSOUND_API __declspec(dllexport)
#else
#define VELSOUND_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VELSOUND_API __attribute__((visibility("default")))
#else
#define VELSOUND_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opens the audio output. The window handle is not needed and is ignored. Calling it again
// while open changes nothing and succeeds; after DXDestroy it opens the output afresh.
VELSOUND_API int DXSoundinit(void* hWnd);

// Master volume, 0 (silent) to 100 (full); values outside are clamped. Reset to 100 by each
// DXSoundinit. It also applies to sounds already playing.
VELSOUND_API int DXSetSoundVolume(int volume);

// Called on every 30 ms tick. Mixing runs on the audio thread, so there is nothing to do here.
VELSOUND_API int DXProcessSound(int reserved1, int reserved2);

// Starts a wave file (a path relative to the current directory, matched without regard to
// letter case) at volume 0..100 (clamped) times the master volume. The reserved arguments
// are ignored. Each path is read and decoded on its first call and kept until DXDestroy; a
// path that could not be played is remembered as such and not read again until then.
// Up to 16 sounds play at once; a 17th replaces the one that started earliest.
VELSOUND_API int DXPlaySound(const char* wavePath, int reserved1, int reserved2, int reserved3,
                             int reserved4, int volume);

// Stops every sound, frees every decoded sound and closes the audio output.
VELSOUND_API void DXDestroy(void);

#ifdef __cplusplus
}
#endif
