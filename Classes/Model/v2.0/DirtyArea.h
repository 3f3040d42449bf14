#pragma once
// The pixels of a render target that paint may have changed since the area
// was last taken: the union of the rectangles drawn into it, widened to
// whole pixels. Coordinates are the target's, from its bottom-left pixel.
#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    long long pixelCount() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    // The part that lies within a target of that size.
    PixelRect clippedTo(int targetWidth, int targetHeight) const {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + width, targetWidth), y1 = std::min(y + height, targetHeight);
        if (x1 <= x0 || y1 <= y0) return PixelRect();
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
};

class DirtyArea {
public:
    // A drawn rectangle in target units; a pixel it only grazes counts (the
    // rasteriser and linear filtering may reach one pixel past a quad's
    // edge, hence the margin).
    void add(const tin::Rect& drawn) {
        if (!(drawn.size.width > 0) || !(drawn.size.height > 0)) return;
        include(static_cast<int>(std::floor(drawn.getMinX())) - kMargin,
                static_cast<int>(std::floor(drawn.getMinY())) - kMargin,
                static_cast<int>(std::ceil(drawn.getMaxX())) + kMargin,
                static_cast<int>(std::ceil(drawn.getMaxY())) + kMargin);
    }
    void add(const PixelRect& r) {
        if (!r.isEmpty()) include(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    bool isEmpty() const { return !m_any; }
    // The area so far (empty when nothing was drawn), and a fresh start.
    PixelRect take() {
        PixelRect r;
        if (m_any) r = PixelRect{m_x0, m_y0, m_x1 - m_x0, m_y1 - m_y0};
        m_any = false;
        return r;
    }

private:
    static constexpr int kMargin = 1;
    void include(int x0, int y0, int x1, int y1) {
        if (!m_any) {
            m_x0 = x0, m_y0 = y0, m_x1 = x1, m_y1 = y1;
            m_any = true;
            return;
        }
        m_x0 = std::min(m_x0, x0), m_y0 = std::min(m_y0, y0);
        m_x1 = std::max(m_x1, x1), m_y1 = std::max(m_y1, y1);
    }

    bool m_any = false;
    int m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};
