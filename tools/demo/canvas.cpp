/*
 * A small software rasteriser for demo images, holding pixels as float RGBA. Signed-distance
 * helpers turn shapes into per-pixel coverage, and Canvas blends colours onto its pixels with
 * source-over compositing. Shapes are drawn by passing a coverage function to Paint, which samples
 * each pixel centre. FillPolygon supersamples instead, and DrawText stamps scaled 5x7 glyphs.
 * ToBgr converts the finished pixels to bytes in B, G, R and optionally A order.
 */
#include "tools/demo/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/demo/font5x7.h"

namespace demo {

// Linear blend per channel: t 0 gives from, t 1 gives to, and t is not clamped.
Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Scales the colour channels but caps each at 1 and leaves alpha alone: r 0.8 times 1.5 gives 1.0.
Rgba Scale(Rgba c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor),
            std::min(1.0f, c.b * factor), c.a};
}

// Signed distance: negative inside, zero on the edge, positive outside. For rect 0,0,10,10 with
// radius 2 at point 5,5: hx is 3 and qx, qy are -3, so outside is 0, the inner term is -3, and the
// result is -5, five pixels in from the nearest edge.
float RoundedRectDistance(float px, float py, float left, float top, float right, float bottom,
                          float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float CircleDistance(float px, float py, float cx, float cy, float radius) {
    return std::hypot(px - cx, py - cy) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // A zero-length segment gives t 0, which is the distance to point a.
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Gives a one-pixel edge ramp: distance -0.5 or less gives 1, 0.5 or more gives 0, and 0.2 gives
// 0.3.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Canvas::Canvas(int width, int height, Rgba fill)
    : m_nWidth(width), m_nHeight(height), m_pixels(static_cast<size_t>(width) * height, fill) {}

// Pixels off the canvas are skipped, so shapes may run past its edges.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Rgba& d = At(x, y);
    // For example, source alpha 0.5 over an opaque pixel gives da 0.5 and oa 1, so the result is
    // the average of the two colours.
    const float da = d.a * (1 - sa);
    const float oa = sa + da;
    d = {(c.r * sa + d.r * da) / oa, (c.g * sa + d.g * da) / oa, (c.b * sa + d.b * da) / oa, oa};
}

void Canvas::Paint(const CoverageFn& coverage, const ColourFn& colour) {
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            // Coverage is sampled at the pixel centre, x + 0.5 and y + 0.5.
            const float c = coverage(x + 0.5f, y + 0.5f);
            if (c > 0) Blend(x, y, colour(x, y), c);
        }
}

void Canvas::Paint(const CoverageFn& coverage, Rgba colour) {
    Paint(coverage, [colour](int, int) { return colour; });
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba colour) {
    auto inside = [&points](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Even-odd crossing test. An edge counts only if it spans py, so a horizontal edge,
            // where a.y equals b.y, never reaches the division.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Only the polygon's bounding box, clipped to the canvas, is visited; int() truncates its
    // corners.
    for (int y = std::max(0, int(minY)); y <= std::min(m_nHeight - 1, int(maxY)); ++y)
        for (int x = std::max(0, int(minX)); x <= std::min(m_nWidth - 1, int(maxX)); ++x) {
            int hits = 0;
            // Sixteen samples per pixel, so 8 hits give coverage 0.5.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            if (hits) Blend(x, y, colour, hits / 16.0f);
        }
}

void Canvas::DrawText(int x, int y, const std::string& text, int scale, Rgba colour) {
    for (char ch : text) {
        const Glyph5x7& glyph = GlyphFor(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                // Bit 0x10 is the leftmost column: col 0 tests bit 4 and col 4 tests bit 0.
                if (!(glyph.rows[row] & (0x10 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        Blend(x + col * scale + dx, y + row * scale + dy, colour, 1);
            }
        // Each glyph advances six cells: five columns and one blank.
        x += 6 * scale;
    }
}

// withAlpha false gives three bytes per pixel; true adds alpha as a fourth.
std::vector<uint8_t> Canvas::ToBgr(bool withAlpha) const {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::vector<uint8_t> out;
    out.reserve(m_pixels.size() * (withAlpha ? 4 : 3));
    for (const Rgba& p : m_pixels) {
        out.push_back(byte(p.b));
        out.push_back(byte(p.g));
        out.push_back(byte(p.r));
        if (withAlpha) out.push_back(byte(p.a));
    }
    return out;
}

int TextWidth(const std::string& text, int scale) {
    // Equals the glyph advance minus the last blank column: "AB" at scale 2 is 2 * 12 - 2 = 22.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

}  // namespace demo
