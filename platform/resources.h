// Shapes of the program's resources as the framework and the hosts see them. The resources
// themselves live in res/.
#pragma once

#include <cstdint>
#include <vector>

// A dialog template reduced to what a host needs: size in pixels and window styles.
struct DialogTemplate {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool visible = false;    // shown after initialisation
    bool centered = false;   // placed at the centre of the screen when created
    bool appWindow = false;  // has a taskbar entry of its own
    bool toolWindow = false; // owned popup without a taskbar entry
};

// A small picture: 32-bit B, G, R, A pixels, rows top to bottom, alpha not premultiplied.
struct IconImage {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    int hotX = 0;  // pointer hot spot (cursors only)
    int hotY = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
};

using HICON = const IconImage*;
using HCURSOR = const IconImage*;
