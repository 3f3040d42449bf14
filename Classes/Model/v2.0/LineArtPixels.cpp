/*
 * Stores a picture as one packed 32-bit value per pixel and answers questions about single pixels,
 * while the filling is left to a SeedFill built over this object for each call. assign must come
 * first, because it sets the buffer and the dimensions that the other methods check against.
 */
#include "LineArtPixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "SeedFill.h"

// With 10 pixels for a 4 x 5 image, the height is cut to 10 / 4 = 2; the two pixels left over stay
// in the buffer but outside checkBounds.
void LineArtPixels::assign(const unsigned char* rgba, int pixelCount, int width, int height) {
    m_pixelCount = pixelCount > 0 ? pixelCount : 0;
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    // Rows the data does not cover are outside the image.
    if (m_width > 0 && static_cast<long long>(m_width) * m_height > m_pixelCount)
        m_height = m_pixelCount / m_width;
    m_pixels.clear();  // nothing of the old picture is copied on growing
    m_pixels.resize(static_cast<size_t>(m_pixelCount));
    if (m_pixelCount == 0) return;
    if (rgba) {
        std::memcpy(m_pixels.data(), rgba, static_cast<size_t>(m_pixelCount) * 4);
    } else {
        // Needed because the allocator leaves resized elements uninitialised.
        std::fill(m_pixels.begin(), m_pixels.end(), 0u);
    }
}

tin::Color4B LineArtPixels::getPixelColor(int x, int y) const {
    // Computed in 64 bits so that large coordinates cannot overflow before the range test.
    const long long index = static_cast<long long>(m_width) * y + x;
    if (index < 0 || index >= m_pixelCount) return tin::Color4B::WHITE;
    const unsigned char* p = getBytes() + index * 4;
    return {p[0], p[1], p[2], p[3]};
}

void LineArtPixels::setPixelColor(int x, int y, const tin::Color4B& colour) {
    const long long index = static_cast<long long>(m_width) * y + x;
    if (index < 0 || index >= m_pixelCount) return;
    m_pixels[static_cast<size_t>(index)] = SeedFill::pack(colour);
}

bool LineArtPixels::checkBounds(const tin::Color4B& colour, const tin::Color4B& boundary) const {
    // Strictly less: at tolerance 10 a difference of 9 matches and 10 does not, and at 0 nothing
    // counts as boundary.
    auto within = [this](int c, int b) { return std::abs(c - b) < m_tolerance; };
    return !(within(colour.r, boundary.r) && within(colour.g, boundary.g) && within(colour.b, boundary.b) &&
             within(colour.a, boundary.a));
}

bool LineArtPixels::isPixelValid(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) const {
    if (!checkBounds(x, y)) return false;
    const tin::Color4B c = getPixelColor(x, y);
    // A pixel that already has the fill colour is not valid, so filled pixels are not taken again.
    return checkBounds(c, boundary) && c != fill;
}

int LineArtPixels::fillLineRight(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
    return SeedFill(*this, fill, boundary).fillRight(x, y);
}

int LineArtPixels::fillLineLeft(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
    return SeedFill(*this, fill, boundary).fillLeft(x, y);
}

void LineArtPixels::searchLineNewSeed(std::vector<Seed>& stack, int xLeft, int xRight, int y,
                                      const tin::Color4B& fill, const tin::Color4B& boundary) const {
    SeedFill(const_cast<LineArtPixels&>(*this), fill, boundary).searchRow(stack, xLeft, xRight, y);
}

void LineArtPixels::scanLineSeedFill(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
    if (!checkBounds(x, y)) return;
    SeedFill(*this, fill, boundary).run(x, y);
}
