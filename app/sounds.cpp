/*
 * Forwards each launcher sound to the sound module at the shared volume.
 */
#include "app/sounds.h"

#include "sound/velsound.h"

void PlayLauncherSound(const char* wavePath) { DXPlaySound(wavePath, 0, 0, 0, 0, kSoundVolume); }
