// One of the launcher's eight picture buttons: not a control, but pictures the main window
// draws at every tick in the state the pointer gives them.
#pragma once

#include "platform/dc.h"

enum { BTN_NORMAL = 0, BTN_PRESSED = 1, BTN_HOVER = 2 };

class CLauncherButton {
public:
    // The hit box is this size from the top-left corner, every edge outside.
    static constexpr int kBoxWidth = 128;
    static constexpr int kBoxHeight = 50;

    void Setup(const char* name, int x, int y, CDC* pDC);
    // Hit-tests, updates the state, plays the mouse-in sound and draws. True when the pointer is
    // inside the box.
    bool Update(int mouseX, int mouseY, bool pressed);

    int m_nX = 0;
    int m_nY = 0;
    char m_szName[256] = {};
    int m_nState = BTN_NORMAL;
    CDC* m_pDC = nullptr;
};
