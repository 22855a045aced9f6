// A small floating-point RGBA canvas with anti-aliased shapes: enough to draw the demo skin's
// background and buttons. Colours are straight (not premultiplied), each channel 0 to 1.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with alpha a.
constexpr Rgba Hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
Rgba Mix(Rgba from, Rgba to, float t);
Rgba Scale(Rgba c, float factor);  // colour times factor, alpha kept

// Signed distance of a pixel centre to shapes: negative inside, in pixels.
float RoundedRectDistance(float px, float py, float left, float top, float right, float bottom,
                          float radius);
float CircleDistance(float px, float py, float cx, float cy, float radius);
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
// Coverage of a pixel by a shape from its centre's signed distance (a one-pixel ramp).
float Coverage(float distance);

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    Rgba& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_nWidth + x]; }
    const Rgba& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_nWidth + x]; }

    // Source-over of colour c, its alpha times coverage, onto pixel (x, y) (ignored outside).
    void Blend(int x, int y, Rgba c, float coverage);

    // Paints every pixel whose coverage is above zero: coverage(x + 0.5, y + 0.5) and the
    // colour at that pixel.
    using CoverageFn = std::function<float(float, float)>;
    using ColourFn = std::function<Rgba(int, int)>;
    void Paint(const CoverageFn& coverage, const ColourFn& colour);
    void Paint(const CoverageFn& coverage, Rgba colour);

    // A closed polygon, 4 x 4 samples a pixel.
    void FillPolygon(const std::vector<Point>& points, Rgba colour);

    // Text in the built-in 5 x 7 font, each font pixel a scale x scale block; advance 6 x scale.
    void DrawText(int x, int y, const std::string& text, int scale, Rgba colour);

    // 8-bit rows top to bottom: B, G, R (and A when withAlpha), rounded.
    std::vector<uint8_t> ToBgr(bool withAlpha) const;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<Rgba> m_pixels;
};

// Width in pixels of text drawn at scale (no trailing gap).
int TextWidth(const std::string& text, int scale);

}  // namespace demo
