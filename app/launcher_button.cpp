#include "app/launcher_button.h"

#include <cstring>

#include "app/launcher_dlg.h"
#include "app/sounds.h"

void CLauncherButton::Setup(const char* name, int x, int y, CDC* pDC) {
    std::strncpy(m_szName, name, sizeof(m_szName) - 1);
    m_szName[sizeof(m_szName) - 1] = '\0';
    m_nX = x;
    m_nY = y;
    m_nState = BTN_NORMAL;
    m_pDC = pDC;
}

bool CLauncherButton::Update(int mouseX, int mouseY, bool pressed) {
    CLauncherDlg* dlg = g_pLauncherDlg;
    if (!dlg) return false;
    const FrameList* frames = dlg->m_aniTable.Find(m_szName);
    if (!frames) return false;

    // Frame k of a list is frame k modulo its length; a list without frames shows nothing.
    const size_t n = frames->size();
    auto frame = [&](size_t k) -> const char* { return n ? (*frames)[k % n].c_str() : nullptr; };
    const char* picture = frame(0);

    // Wide arithmetic: a box near the end of the int range must not wrap.
    const long long x = mouseX, y = mouseY;
    const bool inside = m_nX < x && x < static_cast<long long>(m_nX) + kBoxWidth && m_nY < y &&
                        y < static_cast<long long>(m_nY) + kBoxHeight;
    if (inside && pressed) {
        picture = frame(1);
        m_nState = BTN_PRESSED;
    } else if (inside) {
        picture = frame(2);
        if (m_nState == BTN_NORMAL) PlayLauncherSound(kMouseInSound);
        m_nState = BTN_HOVER;
    } else {
        m_nState = BTN_NORMAL;
    }

    if (picture && *picture && m_pDC) dlg->m_imageCache.DrawImage(m_pDC, picture, m_nX, m_nY);
    return inside;
}
