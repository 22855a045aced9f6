// A window outline: the union of rectangles in window coordinates.
#pragma once

#include <vector>

#include "platform/geometry.h"

struct Region {
    std::vector<CRect> rects;

    bool Contains(CPoint p) const {
        for (const CRect& r : rects)
            if (r.Contains(p)) return true;
        return false;
    }
};
