/*
 * Holds a static control's link to its parent window, its id and its rectangle, and paints the
 * black-frame style. Attach and the destructor keep the parent's control list in step with
 * m_pParent. Paint clears four one-pixel edges to black within the paint context's clip box and
 * reports each touched box.
 */
#include "platform/static_control.h"

#include "platform/wnd.h"

CStatic::~CStatic() {
    // Leaves the parent with no pointer to a destroyed control.
    if (m_pParent) m_pParent->DetachControl(this);
}

void CStatic::Attach(CWnd* parent, unsigned id, const CRect& rect, bool blackFrame) {
    // Re-attaching first leaves the old parent's list.
    if (m_pParent) m_pParent->DetachControl(this);
    m_pParent = parent;
    m_nId = id;
    m_rect = rect;
    m_bBlackFrame = blackFrame;
    if (parent) parent->AttachControl(this);
}

void CStatic::MoveWindow(int x, int y, int width, int height, bool repaint) {
    // For example, (10, 20, 100, 50) gives {10, 20, 110, 70}.
    m_rect = {x, y, x + width, y + height};
    if (repaint && m_pParent) m_pParent->Invalidate();
}

void CStatic::Paint(const CDC& dc) const {
    Surface* surface = dc.GetSurface();
    CRect clip = dc.GetClipBox();
    if (!m_bBlackFrame || !surface || m_rect.IsEmpty() || clip.IsEmpty()) return;
    // For {10, 20, 110, 70}, the edges are row 20, row 69, column 10 and column 109.
    const CRect edges[] = {
        {m_rect.left, m_rect.top, m_rect.right, m_rect.top + 1},
        {m_rect.left, m_rect.bottom - 1, m_rect.right, m_rect.bottom},
        {m_rect.left, m_rect.top, m_rect.left + 1, m_rect.bottom},
        {m_rect.right - 1, m_rect.top, m_rect.right, m_rect.bottom},
    };
    for (const CRect& edge : edges) {
        CRect box = edge.Intersect(clip);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) surface->Row(y)[x] = 0;
        dc.NoteChanged(box);
    }
}
