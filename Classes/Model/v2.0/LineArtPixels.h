#pragma once
// The CPU copy of a line-art image (8-bit R, G, B, A per pixel, row 0 at the
// top) and the scan-line seed fill that cuts it into regions. It knows
// nothing of the scene graph, so the segmentation worker can run it alone.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

// Leaves new elements uninitialised: a picture's pixels are copied over at
// once, and zeroing megabytes first doubles the writes of every opening.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class LineArtPixels {
public:
    // Copies pixelCount pixels of RGBA bytes; width and height address them.
    void assign(const unsigned char* rgba, int pixelCount, int width, int height);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getPixelCount() const { return m_pixelCount; }
    const unsigned char* getBytes() const { return reinterpret_cast<const unsigned char*>(m_pixels.data()); }

    // Only pixels that are set before the fill starts take part in it.
    void setBoundaryTolerance(int tolerance) { m_tolerance = tolerance; }
    int getBoundaryTolerance() const { return m_tolerance; }

    // Opaque white for an index outside the buffer.
    tin::Color4B getPixelColor(int x, int y) const;
    void setPixelColor(int x, int y, const tin::Color4B& colour);
    bool checkBounds(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    // False when every channel lies strictly within the tolerance of the
    // boundary colour, i.e. true for a pixel that is not a boundary.
    bool checkBounds(const tin::Color4B& colour, const tin::Color4B& boundary) const;
    bool isPixelValid(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) const;

    int fillLineRight(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary);
    int fillLineLeft(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary);
    struct Seed {
        int x, y;
    };
    void searchLineNewSeed(std::vector<Seed>& stack, int xLeft, int xRight, int y, const tin::Color4B& fill,
                           const tin::Color4B& boundary) const;
    void scanLineSeedFill(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary);

private:
    friend class SeedFill;
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_pixelCount = 0;
    int m_tolerance = 0;
    std::vector<Seed> m_stack;  // kept between fills so a segmentation allocates it once
};
