// The sound module's exports for skintool's preview: it renders pictures and plays nothing.
#include "sound/velsound.h"

extern "C" {
int DXSoundinit(void*) { return 0; }
int DXSetSoundVolume(int) { return 0; }
int DXProcessSound(int, int) { return 0; }
int DXPlaySound(const char*, int, int, int, int, int) { return 0; }
void DXDestroy(void) {}
}
