/*
 * Draws the demo skin's pictures with the Canvas primitives: one full-window background built from
 * sky, planet, panel, title and frame layers, and one picture for each button and state. Shapes
 * are given as signed-distance or coverage functions to Canvas::Paint, so every edge gets the
 * one-pixel anti-aliased ramp of Coverage. Layers are blended source-over from back to front, so
 * the call order in DrawBackground decides what covers what. Buttons are painted fully opaque and
 * take their alpha from the pill outline only at the end, which keeps that outline the same in
 * every state.
 */
#include "tools/demo/demo_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/skin_layout.h"

namespace demo {
namespace {

// Coverage of the band from <= d <= to of a signed distance.
float Band(float d, float from, float to) { return std::min(Coverage(d - to), Coverage(from - d)); }

// A disc painted over its bounding box only.
void Disc(Canvas& c, float cx, float cy, float r, Rgba colour) {
    // The box reaches one pixel past the radius to hold the anti-aliased ramp; Blend drops pixels
    // off the canvas, so discs at the border need no clipping here.
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            c.Blend(x, y, colour, Coverage(CircleDistance(x + 0.5f, y + 0.5f, cx, cy, r)));
}

void Shadowed(Canvas& c, int x, int y, const std::string& text, int scale, Rgba colour,
              Rgba shadow) {
    // The shadow goes first, one pixel down and right, so the text covers it everywhere except
    // along that offset.
    c.DrawText(x + 1, y + 1, text, scale, shadow);
    c.DrawText(x, y, text, scale, colour);
}

// A tiny deterministic generator, so that every build draws the same stars.
struct Lcg {
    uint32_t state;
    // Multiplies and adds modulo 2^32 through unsigned wraparound; the top 24 bits divided by 2^24
    // give a float in [0, 1) that never reaches 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / float(1u << 24);
    }
};

// --- background -------------------------------------------------------------------------------

constexpr float kPanelLeft = 30, kPanelTop = 27, kPanelRight = 470, kPanelBottom = 547;

void DrawSky(Canvas& c) {
    const Rgba top = Hex(0x1C2B52), bottom = Hex(0x0A0F22), glow = Hex(0x4A3C8C);
    // A coverage of 1 everywhere paints every pixel: a vertical gradient from top to bottom,
    // lightened towards glow around (640, 110).
    c.Paint([](float, float) { return 1.0f; },
            [&](int x, int y) {
                Rgba base = Mix(top, bottom, y / float(skin::kWindowHeight));
                const float d = std::hypot(x - 640.0f, y - 110.0f) / 380.0f;
                // The glow weight falls off quadratically and ends at 380 px: 0.6 at the centre,
                // 0.15 halfway out (d = 0.5), zero beyond.
                const float w = d < 1 ? (1 - d) * (1 - d) * 0.6f : 0;
                return Mix(base, glow, w);
            });
    Lcg rng{20240611u};
    // Each star draws all four of its random numbers before the panel test, so skipping a star
    // does not move the stars after it.
    for (int i = 0; i < 160; ++i) {
        const float x = rng.Next() * skin::kWindowWidth, y = rng.Next() * skin::kWindowHeight;
        const float r = 0.5f + rng.Next() * 0.8f, level = 0.3f + rng.Next() * 0.6f;
        // Stars are left out of the panel plus a four-pixel margin, so none shows through the
        // panel's translucent fill.
        if (x > kPanelLeft - 4 && x < kPanelRight + 4 && y > kPanelTop - 4 && y < kPanelBottom + 4)
            continue;
        Disc(c, x, y, r, Hex(0xDDE6FF, level));
    }
}

void DrawPlanet(Canvas& c) {
    const float cx = 712, cy = 178, r = 46;
    const float tilt = -0.35f, ringA = 78, ringB = 16;
    // Builds a coverage function for one half of a tilted elliptical ring; front selects the half
    // with v > 0, and that half is painted after the planet so the ring passes in front of it
    // there and behind it elsewhere.
    auto ring = [&](bool front) {
        return [=](float px, float py) {
            const float dx = px - cx, dy = py - cy;
            // u and v are the pixel offset rotated by tilt, so the ellipse with semi-axes ringA
            // and ringB lies along the tilted axes.
            const float u = dx * std::cos(tilt) + dy * std::sin(tilt);
            const float v = -dx * std::sin(tilt) + dy * std::cos(tilt);
            if ((v > 0) != front) return 0.0f;
            // q is 1 on the ellipse itself, and |q - 1| - 0.07 is negative in a thin band around
            // it; multiplying by ringB turns that into roughly pixels where the ring is narrowest.
            const float q = std::sqrt((u / ringA) * (u / ringA) + (v / ringB) * (v / ringB));
            return Coverage((std::fabs(q - 1) - 0.07f) * ringB);
        };
    };
    const Rgba ringColour = Hex(0xC9B27A, 0.75f);
    // The back half goes first, then the planet disc, then the front half; this order produces the
    // overlap.
    c.Paint(ring(false), ringColour);
    c.Paint([=](float px, float py) { return Coverage(CircleDistance(px, py, cx, cy, r)); },
            [=](int x, int y) {
                // Shading depends on the distance from a highlight point up and left of the
                // centre, divided by the diameter and clamped to 1, so the far side reaches the
                // darkest colour.
                const float d = std::hypot(x - (cx - 16), y - (cy - 18)) / (2 * r);
                return Mix(Hex(0x7F9BFF), Hex(0x1A2566), std::min(1.0f, d));
            });
    c.Paint(ring(true), ringColour);
}

void DrawFrame(Canvas& c) {
    auto d = [](float px, float py) {
        return RoundedRectDistance(px, py, 0, 0, skin::kWindowWidth, skin::kWindowHeight,
                                   kWindowCornerRadius);
    };
    // Three bands at growing depth inside the window edge: a dark 2 px rim, a vertical gold
    // gradient from 3 to 6 px in, and a faint line from 8 to 9 px in.
    c.Paint([&](float px, float py) { return Band(d(px, py), -2, 0); }, Hex(0x05070F));
    c.Paint([&](float px, float py) { return Band(d(px, py), -6, -3); },
            [](int, int y) {
                return Mix(Hex(0xF2D27A), Hex(0x9A7428), y / float(skin::kWindowHeight));
            });
    c.Paint([&](float px, float py) { return Band(d(px, py), -9, -8); }, Hex(0xF2D27A, 0.35f));
}

void DrawPanels(Canvas& c) {
    // Behind the web page pane: a dark glass panel with a frame just outside the pane's outline.
    auto panel = [](float px, float py) {
        return RoundedRectDistance(px, py, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 22);
    };
    c.Paint([&](float px, float py) { return Coverage(panel(px, py)); }, Hex(0x070B1A, 0.82f));
    c.Paint([&](float px, float py) { return Band(panel(px, py), -2, 0); }, Hex(0x6F8FE8, 0.9f));
    const float pl = skin::kPaneX, pt = skin::kPaneY;
    auto pane = [=](float px, float py) {
        return RoundedRectDistance(px, py, pl, pt, pl + kPaneShapeWidth, pt + kPaneShapeHeight,
                                   kPaneCornerRadius);
    };
    // Positive distances lie outside, so the band from 0 to 1.5 is a thin line just outside the
    // pane outline.
    c.Paint([&](float px, float py) { return Band(pane(px, py), 0, 1.5f); }, Hex(0x9FB4FF, 0.35f));
    // Seen only where no web page covers the pane (no web view, or before the page loads).
    const int centreX = int(pl) + kPaneShapeWidth / 2;
    c.DrawText(centreX - TextWidth("WEB PAGE", 3) / 2, 260, "WEB PAGE", 3, Hex(0x2A3A6A));
    c.DrawText(centreX - TextWidth("LINK SLOT 5", 2) / 2, 292, "LINK SLOT 5", 2, Hex(0x22305A));

    // Behind the buttons.
    auto column = [](float px, float py) {
        return RoundedRectDistance(px, py, 462, 22, 644, 422, 18);
    };
    c.Paint([&](float px, float py) { return Coverage(column(px, py)); }, Hex(0xFFFFFF, 0.045f));
    c.Paint([&](float px, float py) { return Band(column(px, py), -1.2f, 0); },
            Hex(0xFFFFFF, 0.14f));
}

void DrawTitles(Canvas& c) {
    const Rgba shadow = Hex(0x000000, 0.6f);
    // The titles are centred on x 635 in the same way; the last line starts at a fixed x instead.
    const int centre = 635;
    Shadowed(c, centre - TextWidth("DEMO SKIN", 4) / 2, 446, "DEMO SKIN", 4, Hex(0xF2D27A), shadow);
    Shadowed(c, centre - TextWidth("FOR THE LAUNCHER", 2) / 2, 484, "FOR THE LAUNCHER", 2,
             Hex(0xB8C4E8), shadow);
    c.DrawText(centre - TextWidth("BUILT FROM THE PROJECT SOURCES", 1) / 2, 508,
               "BUILT FROM THE PROJECT SOURCES", 1, Hex(0x7080B0));
    Shadowed(c, 40, 561, "ANI  INI  SOUND  PAGES  -  EVERY FILE IS YOURS TO REPLACE", 2,
             Hex(0x8090C0), shadow);
}

// --- buttons ----------------------------------------------------------------------------------

struct ButtonLook {
    std::string_view name;
    uint32_t colour;
    const char* label;
};

// DrawButton looks entries up by name, and the first entry is the fallback for a name that is not
// found.
constexpr ButtonLook kLooks[] = {
    {"Enter", 0x2FA84F, "ENTER"},   {"Exit", 0xC8413B, "EXIT"}, {"Page", 0x3A7BD5, "PAGE"},
    {"Regist", 0x1E9E9A, "REGIST"}, {"Pay", 0xD9A21B, "PAY"},   {"System", 0x6B7A90, "SYSTEM"},
    {"Credit", 0x8E54C9, "CREDIT"}, {"Gm", 0xE0772A, "GM"},
};

// Covers every point within halfWidth of a line or curve, given its unsigned distance to that line
// or curve.
float Stroke(float distance, float halfWidth) { return Coverage(distance - halfWidth); }

// Draws a button's icon centred at (cx, cy) in ink, with badge used for cut-out details; any name
// other than the seven checked gets the speech bubble.
void DrawGlyph(Canvas& c, std::string_view name, float cx, float cy, Rgba ink, Rgba badge) {
    using P = Point;
    if (name == "Enter") {
        c.FillPolygon({P{cx - 5, cy - 7}, P{cx - 5, cy + 7}, P{cx + 7, cy}}, ink);
    } else if (name == "Exit") {
        c.Paint(
            [=](float x, float y) {
                // The maximum of the two coverages joins the two diagonal strokes into one cross.
                return std::max(
                    Stroke(SegmentDistance(x, y, cx - 5, cy - 5, cx + 5, cy + 5), 1.4f),
                    Stroke(SegmentDistance(x, y, cx - 5, cy + 5, cx + 5, cy - 5), 1.4f));
            },
            ink);
    } else if (name == "Page") {
        // A roof triangle over a body rectangle, then a door in the badge colour painted over the
        // body.
        c.FillPolygon({P{cx - 8, cy - 1}, P{cx, cy - 8}, P{cx + 8, cy - 1}}, ink);
        c.FillPolygon({P{cx - 6, cy - 1}, P{cx + 6, cy - 1}, P{cx + 6, cy + 7}, P{cx - 6, cy + 7}},
                      ink);
        c.FillPolygon({P{cx - 2, cy + 2}, P{cx + 2, cy + 2}, P{cx + 2, cy + 7}, P{cx - 2, cy + 7}},
                      badge);
    } else if (name == "Regist") {
        c.Paint(
            [=](float x, float y) {
                return std::max(Stroke(SegmentDistance(x, y, cx - 6, cy, cx + 6, cy), 1.6f),
                                Stroke(SegmentDistance(x, y, cx, cy - 6, cx, cy + 6), 1.6f));
            },
            ink);
    } else if (name == "Pay") {
        c.Paint(
            [=](float x, float y) {
                // fabs turns the circle's signed distance into a distance from its edge, so the
                // stroke makes a ring, not a disc.
                return std::max(Stroke(std::fabs(CircleDistance(x, y, cx, cy, 7)), 1.3f),
                                Stroke(SegmentDistance(x, y, cx, cy - 3.5f, cx, cy + 3.5f), 1.2f));
            },
            ink);
    } else if (name == "System") {
        c.Paint(
            [=](float x, float y) {
                float cover = Stroke(std::fabs(CircleDistance(x, y, cx, cy, 4.5f)), 1.7f);
                // Eight teeth at 45-degree steps, each a disc of radius 1.9 on a circle of radius
                // 7.2, joined to the ring by maximum.
                for (int i = 0; i < 8; ++i) {
                    const float a = i * std::numbers::pi_v<float> / 4;
                    cover =
                        std::max(cover, Coverage(CircleDistance(x, y, cx + 7.2f * std::cos(a),
                                                                cy + 7.2f * std::sin(a), 1.9f)));
                }
                return cover;
            },
            ink);
    } else if (name == "Credit") {
        std::vector<P> star;
        // The ten vertices alternate between an outer radius of 8.5 and an inner radius of 3.6,
        // starting straight up at -pi/2 and stepping 36 degrees, which traces a five-pointed star;
        // the star is moved down half a pixel.
        for (int i = 0; i < 10; ++i) {
            const float a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
            const float r = i % 2 ? 3.6f : 8.5f;
            star.push_back({cx + r * std::cos(a), cy + 0.5f + r * std::sin(a)});
        }
        c.FillPolygon(star, ink);
    } else {  // Gm: a speech bubble
        c.Paint(
            [=](float x, float y) {
                return Coverage(RoundedRectDistance(x, y, cx - 8, cy - 7, cx + 8, cy + 4, 4));
            },
            ink);
        c.FillPolygon({P{cx - 5, cy + 3}, P{cx - 7, cy + 8}, P{cx, cy + 3}}, ink);
        for (float dx : {-4.0f, 0.0f, 4.0f}) Disc(c, cx + dx, cy - 1.5f, 1.3f, badge);
    }
}

}  // namespace

// The canvas starts opaque black and the layers follow back to front; the frame comes last so it
// lies over the sky, panels and titles.
Canvas DrawBackground() {
    Canvas c(skin::kWindowWidth, skin::kWindowHeight, Hex(0));
    DrawSky(c);
    DrawPlanet(c);
    DrawPanels(c);
    DrawTitles(c);
    DrawFrame(c);
    return c;
}

Canvas DrawButton(std::string_view name, ButtonState state) {
    // A name missing from kLooks keeps the first look; if names repeat, the last match wins
    // because the loop never stops early.
    ButtonLook look = kLooks[0];
    for (const ButtonLook& l : kLooks)
        if (l.name == name) look = l;
    const Rgba base = Hex(look.colour);
    const bool pressed = state == ButtonState::Pressed, hover = state == ButtonState::Hover;
    // Hover lightens the face 22 percent towards white; pressed moves the badge, glyph and label
    // one pixel right and down.
    const Rgba face = hover ? Mix(base, Hex(0xFFFFFF), 0.22f) : base;
    const float shift = pressed ? 1 : 0;

    // Everything is painted opaque; the pill's coverage becomes the alpha at the end, the same
    // for every state.
    Canvas c(kButtonWidth, kButtonHeight, Hex(0));
    // An opaque vertical gradient over the whole canvas: normal and hover run from a brighter to a
    // darker face, and pressed uses a darker range of the base so the button looks pushed in.
    c.Paint([](float, float) { return 1.0f; },
            [&](int, int y) {
                const float t = y / float(kButtonHeight);
                return pressed ? Mix(Scale(base, 0.6f), Scale(base, 0.95f), t)
                               : Mix(Scale(face, 1.25f), Scale(face, 0.78f), t);
            });
    // The pill is inset half a pixel and its radius is 19.5 for the 40 px height, so both ends are
    // full semicircles.
    auto pill = [](float px, float py) {
        return RoundedRectDistance(px, py, 0.5f, 0.5f, kButtonWidth - 0.5f, kButtonHeight - 0.5f,
                                   kButtonHeight / 2.0f - 0.5f);
    };
    // The pressed state gets no gloss highlight near the top.
    if (!pressed) {
        c.Paint(
            [](float px, float py) {
                return Coverage(RoundedRectDistance(px, py, 9, 3, kButtonWidth - 9, 18, 7));
            },
            Hex(0xFFFFFF, hover ? 0.28f : 0.18f));
    }
    const Rgba rim = hover ? Hex(0xFFF3C0) : Scale(base, pressed ? 0.4f : 0.55f);
    // The rim straddles the outline, from 2.2 px inside to 1 px outside; the final alpha cuts the
    // outer part away again.
    c.Paint([&](float px, float py) { return Band(pill(px, py), -2.2f, 1); }, rim);

    const float bx = 20 + shift, by = 20 + shift;
    const Rgba badge = Scale(base, pressed ? 0.4f : 0.55f);
    c.Paint([=](float px, float py) { return Coverage(CircleDistance(px, py, bx, by, 13)); },
            badge);
    const Rgba ink = hover ? Hex(0xFFF6D0) : pressed ? Hex(0xD8D8D8) : Hex(0xFFFFFF);
    DrawGlyph(c, look.name, bx, by, ink, badge);

    // The label is centred on x 76, to the right of the badge.
    const int labelX = 76 - TextWidth(look.label, 2) / 2 + int(shift);
    Shadowed(c, labelX, 13 + int(shift), look.label, 2, ink, Scale(base, 0.35f));

    // Alpha is overwritten rather than blended, with the pill's coverage at every pixel, so each
    // state ends with the same shape whatever colours were painted.
    for (int y = 0; y < kButtonHeight; ++y)
        for (int x = 0; x < kButtonWidth; ++x) c.At(x, y).a = Coverage(pill(x + 0.5f, y + 0.5f));
    return c;
}

}  // namespace demo
