// A static control: a child of a dialog that takes no pointer input. The black-frame style
// draws a one-pixel frame in the window-frame colour (black) after its parent has painted.
#pragma once

#include "platform/dc.h"
#include "platform/geometry.h"

class CWnd;

class CStatic {
public:
    CStatic() = default;
    CStatic(const CStatic&) = delete;
    CStatic& operator=(const CStatic&) = delete;
    ~CStatic();

    // Binds the control to its parent, as dialog data exchange does for a template's control.
    void Attach(CWnd* parent, unsigned id, const CRect& rect, bool blackFrame);
    bool IsAttached() const { return m_pParent != nullptr; }
    unsigned GetDlgCtrlID() const { return m_nId; }
    CRect GetRect() const { return m_rect; }
    void MoveWindow(int x, int y, int width, int height, bool repaint);

    // Called by the parent after its own paint handler, with the parent's paint context.
    void Paint(const CDC& dc) const;

private:
    CWnd* m_pParent = nullptr;
    unsigned m_nId = 0;
    CRect m_rect;
    bool m_bBlackFrame = false;
};
