#include "gfx/picture_draw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/alpha_blend.h"

namespace {

// Rows that changed, as the box to report.
class ChangedRows {
public:
    void Add(int y) {
        if (m_nTop < 0) m_nTop = y;
        m_nBottom = y + 1;
    }
    void Report(const CDC& dc, int left, int right) const {
        if (m_nTop >= 0) dc.NoteChanged({left, m_nTop, right, m_nBottom});
    }

private:
    int m_nTop = -1;
    int m_nBottom = -1;
};

// The clip box, also kept within the surface in case the surface shrank after the context
// was made.
CRect DrawableBox(const CDC& dc) { return dc.GetClipBox().Intersect(dc.GetSurface()->Bounds()); }

void DrawOpaque(const CDC& dc, const CPicture& pic, int x, int y) {
    Surface& surface = *dc.GetSurface();
    const CRect clip = DrawableBox(dc);
    // 64-bit: x + width may not fit an int.
    const int64_t left = std::max<int64_t>(clip.left, x);
    const int64_t right = std::min<int64_t>(clip.right, int64_t{x} + pic.Width());
    const int64_t top = std::max<int64_t>(clip.top, y);
    const int64_t bottom = std::min<int64_t>(clip.bottom, int64_t{y} + pic.Height());
    if (left >= right || top >= bottom) return;

    const size_t bytes = static_cast<size_t>(right - left) * 4;
    ChangedRows changed;
    for (int Y = static_cast<int>(top); Y < bottom; ++Y) {
        const uint32_t* src = pic.Row(static_cast<int>(Y - int64_t{y})) + (left - x);
        uint32_t* dst = surface.Row(Y) + left;
        if (std::memcmp(dst, src, bytes) == 0) continue;
        std::memcpy(dst, src, bytes);
        changed.Add(Y);
    }
    changed.Report(dc, static_cast<int>(left), static_cast<int>(right));
}

void DrawBlended(const CDC& dc, const CPicture& pic, int x, int y) {
    Surface& surface = *dc.GetSurface();
    const CRect clip = DrawableBox(dc);
    // The paint box: the clip box cut to the picture's rectangle.
    const int64_t left = std::min<int64_t>(clip.right, std::max<int64_t>(clip.left, x));
    const int64_t right =
        std::max<int64_t>(clip.left, std::min<int64_t>(clip.right, int64_t{x} + pic.Width()));
    const int64_t top = std::min<int64_t>(clip.bottom, std::max<int64_t>(clip.top, y));
    const int64_t bottom =
        std::max<int64_t>(clip.top, std::min<int64_t>(clip.bottom, int64_t{y} + pic.Height()));
    if (left >= right || top >= bottom) return;

    // Each pixel is read and written once, so blending in place on the surface is the same as
    // reading the box back into a buffer, blending there and writing the buffer back.
    const size_t width = static_cast<size_t>(right - left);
    ChangedRows changed;
    for (int Y = static_cast<int>(top); Y < bottom; ++Y) {
        const uint32_t* src = pic.Row(static_cast<int>(Y - int64_t{y})) + (left - x);
        if (gfx::BlendRow(surface.Row(Y) + left, src, width)) changed.Add(Y);
    }
    changed.Report(dc, static_cast<int>(left), static_cast<int>(right));
}

}  // namespace

void DrawPicture(const CDC& dc, const CPicture& pic, int x, int y) {
    if (!dc.GetSurface() || pic.Width() <= 0) return;
    if (pic.HasAlpha())
        DrawBlended(dc, pic, x, y);
    else
        DrawOpaque(dc, pic, x, y);
}
