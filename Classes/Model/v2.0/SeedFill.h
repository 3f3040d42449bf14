#pragma once
// The inner loops of the scan-line seed fill, on whole 32-bit pixels. The
// boundary test is reduced to one range check per channel so that a
// segmentation of a full picture stays within a few nanoseconds per pixel.
#include <cstdint>
#include <cstring>
#include <vector>

#include "LineArtPixels.h"

class SeedFill {
public:
    SeedFill(LineArtPixels& pixels, const tin::Color4B& fill, const tin::Color4B& boundary);

    static uint32_t pack(const tin::Color4B& c) {
        uint32_t v;
        unsigned char b[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(&v, b, 4);
        return v;
    }
    bool isBoundary(uint32_t pixel) const {
        unsigned char c[4];
        std::memcpy(c, &pixel, 4);
        return m_anyBoundary && static_cast<unsigned char>(c[0] - m_low[0]) <= m_span[0] &&
               static_cast<unsigned char>(c[1] - m_low[1]) <= m_span[1] &&
               static_cast<unsigned char>(c[2] - m_low[2]) <= m_span[2] &&
               static_cast<unsigned char>(c[3] - m_low[3]) <= m_span[3];
    }
    bool isValid(uint32_t pixel) const { return pixel != m_fill && !isBoundary(pixel); }

    int fillRight(int x, int y);
    int fillLeft(int x, int y);
    void searchRow(std::vector<LineArtPixels::Seed>& stack, int xLeft, int xRight, int y) const;
    // Fills the region of (x, y); a seed that is already the fill colour is
    // filled again only when it is the first one (as the plain algorithm does).
    void run(int x, int y);

private:
    uint32_t* row(int y) const { return m_pixels + static_cast<size_t>(y) * m_width; }

    LineArtPixels& m_owner;
    uint32_t* m_pixels;
    int m_width, m_height;
    uint32_t m_fill;
    bool m_anyBoundary;
    unsigned char m_low[4];
    unsigned char m_span[4];
};
