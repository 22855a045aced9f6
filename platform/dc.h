// Drawing context: draws into a window's surface within a clip box. Whoever writes pixels
// through it reports the changed box with NoteChanged, so that the host presents only that.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/surface.h"

class CDC {
public:
    using ChangeSink = std::function<void(const CRect&)>;

    CDC() = default;
    // The clip box is cut to the surface's bounds.
    CDC(Surface* surface, const CRect& clip, ChangeSink onChange = {})
        : m_pSurface(surface),
          m_clip(surface ? clip.Intersect(surface->Bounds()) : CRect{}),
          m_onChange(std::move(onChange)) {}

    Surface* GetSurface() const { return m_pSurface; }
    // In surface coordinates; empty when there is nothing to draw on.
    CRect GetClipBox() const { return m_clip; }
    void NoteChanged(const CRect& box) const {
        CRect r = box.Intersect(m_clip);
        if (!r.IsEmpty() && m_onChange) m_onChange(r);
    }

private:
    Surface* m_pSurface = nullptr;
    CRect m_clip;
    ChangeSink m_onChange;
};
