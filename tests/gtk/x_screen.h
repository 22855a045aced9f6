// The X display as a test sees it: screen pixels, synthetic pointer and keys (XTest), the
// pointer picture (XFixes), and waiting while the main loop runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Runs the main loop until done() holds or timeoutMs passes; true when done() held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the main loop for ms.
void Pump(int ms);

// 0xRRGGBB of a screen pixel, or nullopt outside the screen.
std::optional<uint32_t> ScreenPixel(int x, int y);

// Input through the X server, as a user's would arrive.
void MovePointer(int x, int y);
void PressButton(bool down);
void Click();
void PressKey(unsigned keysym);

struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, premultiplied
};
// The pointer picture the X server shows now.
std::optional<CursorPicture> CurrentCursor();
