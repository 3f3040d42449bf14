#include "SeedFill.h"

#include <algorithm>

SeedFill::SeedFill(LineArtPixels& pixels, const tin::Color4B& fill, const tin::Color4B& boundary)
    : m_owner(pixels),
      m_pixels(pixels.m_pixels.data()),
      m_width(pixels.m_width),
      m_height(pixels.m_height),
      m_fill(pack(fill)),
      m_anyBoundary(pixels.m_tolerance > 0) {
    // A channel is within the tolerance t of the boundary b when b - t < c < b + t.
    const int t = pixels.m_tolerance;
    const unsigned char b[4] = {boundary.r, boundary.g, boundary.b, boundary.a};
    for (int i = 0; i < 4; ++i) {
        int low = std::max(0, b[i] - t + 1);
        int high = std::min(255, b[i] + t - 1);
        if (!m_anyBoundary || low > high) {
            m_anyBoundary = false;
            low = high = 0;
        }
        m_low[i] = static_cast<unsigned char>(low);
        m_span[i] = static_cast<unsigned char>(high - low);
    }
}

int SeedFill::fillRight(int x, int y) {
    if (y < 0 || y >= m_height || x < 0) return 0;
    uint32_t* p = row(y);
    const int start = x;
    while (x < m_width && !isBoundary(p[x])) p[x++] = m_fill;
    return x - start;
}

int SeedFill::fillLeft(int x, int y) {
    if (y < 0 || y >= m_height || x >= m_width) return 0;
    uint32_t* p = row(y);
    const int start = x;
    while (x >= 0 && !isBoundary(p[x])) p[x--] = m_fill;
    return start - x;
}

void SeedFill::searchRow(std::vector<LineArtPixels::Seed>& stack, int xLeft, int xRight, int y) const {
    if (y < 0 || y >= m_height) return;
    const uint32_t* p = row(y);
    xLeft = std::max(xLeft, 0);
    xRight = std::min(xRight, m_width - 1);
    int x = xLeft;
    while (x <= xRight) {
        // A run reaching xRight pushes its seed too: the pixel under the
        // span's last pixel is 4-connected to it even when its left
        // neighbour is a boundary.
        const int runStart = x;
        while (x <= xRight && isValid(p[x])) ++x;
        if (x > runStart) stack.push_back({x - 1, y});
        ++x;
    }
}

void SeedFill::run(int x, int y) {
    std::vector<LineArtPixels::Seed>& stack = m_owner.m_stack;
    stack.clear();
    stack.push_back({x, y});
    bool first = true;
    while (!stack.empty()) {
        const LineArtPixels::Seed s = stack.back();
        stack.pop_back();
        // A seed pushed twice before its span was filled finds the span done:
        // its neighbours were searched when it was filled.
        if (!first && row(s.y)[s.x] == m_fill) continue;
        first = false;
        const int nR = fillRight(s.x, s.y);
        const int xRight = s.x + nR - 1;
        const int nL = fillLeft(s.x - 1, s.y);
        const int xLeft = s.x - nL;
        searchRow(stack, xLeft, xRight, s.y - 1);
        searchRow(stack, xLeft, xRight, s.y + 1);
    }
}
