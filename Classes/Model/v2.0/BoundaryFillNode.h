#pragma once
// A line-art image held twice: as a sprite, whose texture becomes the
// region map the painter samples, and as a CPU copy of its pixels that the
// scan-line seed fill writes. Fills stop at near-black, near-opaque pixels.
#include <string>
#include <vector>

#include "LineArtPixels.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace tin {
class Image;
class Sprite;
}  // namespace tin

class BoundaryFillNode : public tin::Node {
public:
    static BoundaryFillNode* create(const std::string& path);
    using tin::Node::init;
    // False (with a logged reason) when the file cannot be read or does not
    // decode to 4 bytes per pixel.
    virtual bool init(const std::string& path);
    // What the texture holds until updateImage first runs: the line art, or
    // nothing yet when a segmentation is to upload its region map over it
    // (sparing a premultiplied copy and an upload of every picture opened).
    enum class Texture { LineArt, RegionMapLater };
    // The same from a picture already decoded (its pixels are copied);
    // `path` only names it in the log.
    virtual bool init(const tin::Image* image, const std::string& path, Texture texture = Texture::LineArt);

    tin::Sprite* getLineArt() const { return m_lineArt; }
    tin::Size getSize() const;
    void setBoundaryTolerance(int tolerance) { m_pixels.setBoundaryTolerance(tolerance); }
    int getBoundaryTolerance() const { return m_pixels.getBoundaryTolerance(); }
    int getPixelCount() const { return m_pixelCount; }
    const LineArtPixels& getPixels() const { return m_pixels; }

    // (x, y): column from the left, row from the top. Outside the buffer:
    // opaque white.
    tin::Color4B getPixelColor(int x, int y) const { return m_pixels.getPixelColor(x, y); }
    void setPixelColor(int x, int y, const tin::Color4B& colour) { m_pixels.setPixelColor(x, y, colour); }
    bool checkBounds(int x, int y) const { return m_pixels.checkBounds(x, y); }
    bool checkBounds(const tin::Color4B& colour, const tin::Color4B& boundary) const {
        return m_pixels.checkBounds(colour, boundary);
    }
    bool checkBounds(int x, int y, const tin::Color4B& boundary) const {
        return checkBounds(getPixelColor(x, y), boundary);
    }
    bool IsPixelValid(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) const {
        return m_pixels.isPixelValid(x, y, fill, boundary);
    }
    int fillLineRight(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
        return m_pixels.fillLineRight(x, y, fill, boundary);
    }
    int fillLineLeft(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
        return m_pixels.fillLineLeft(x, y, fill, boundary);
    }
    int SkipInvalidInLine() const { return 0; }
    void SearchLineNewSeed(std::vector<LineArtPixels::Seed>& stack, int xLeft, int xRight, int y,
                           const tin::Color4B& fill, const tin::Color4B& boundary) const {
        m_pixels.searchLineNewSeed(stack, xLeft, xRight, y, fill, boundary);
    }
    void ScanLineSeedFill(int x, int y, const tin::Color4B& fill, const tin::Color4B& boundary) {
        m_pixels.scanLineSeedFill(x, y, fill, boundary);
    }
    // Fills the area under a world point against opaque black.
    void fill(const tin::Color4B& colour, const tin::Vec2& worldPoint);
    // Uploads the whole pixel buffer into the line art's texture; from then
    // on a lost GL context is made good from the buffer, pause or not.
    void updateImage();
    ~BoundaryFillNode() override;

protected:
    LineArtPixels m_pixels;

private:
    static tin::Texture2D* makeTexture(const tin::Image* image, Texture texture);

    tin::Sprite* m_lineArt = nullptr;
    tin::RefPtr<tin::Texture2D> m_texture;
    int m_pixelCount = 0;
};
