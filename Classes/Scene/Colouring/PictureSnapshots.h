#pragma once
// Snapshots of the picture's area: the colouring layer drawn as the child
// sees it at zoom 1, from the left border to the window's right edge, white
// where nothing is (the save-to-gallery picture), and the page browser's
// thumbnail, composed at each save over a cover of everything but the paper
// and the canvas, drawn once. Main-loop thread only, with GL current.
#include "Scene/PageThumbnail.h"
#include "engine/base/Math.h"

namespace tin {
class Image;
class Layer;
class RenderTexture;
}  // namespace tin

class ScribbleLineFrameNode;

class PictureSnapshots {
public:
    // Where the picture lies now: the colouring layer and its canvas (null
    // while there is none), and the area a snapshot covers.
    struct Frame {
        tin::Layer* layer = nullptr;
        ScribbleLineFrameNode* canvas = nullptr;
        tin::Vec2 leftBorder;
        tin::Size winSize;
        // How far above the window's bottom the area starts (the reference
        // height less the line art's).
        float bottom = 0.0f;
    };

    PictureSnapshots() = default;
    ~PictureSnapshots();
    PictureSnapshots(const PictureSnapshots&) = delete;
    PictureSnapshots& operator=(const PictureSnapshots&) = delete;

    // Replaces the snapshot (none when it cannot be drawn, never the one
    // before it).
    void generate(const Frame& frame);
    tin::Image* getImage() const { return m_image; }
    // The picture's area drawn at `scale` into an image the caller owns
    // (null with a logged reason).
    tin::Image* draw(const Frame& frame, float scale);
    // Draws the thumbnail's cover, once.
    void prepareThumbnail(const Frame& frame);
    const PageThumbnail& getThumbnail() const { return m_thumbnail; }

private:
    tin::RenderTexture* newTarget(const Frame& frame, float scale) const;
    void drawArea(const Frame& frame, tin::RenderTexture* target, float scale, const tin::Color4F& clear,
                  PageThumbnail::Placement* placement);

    tin::Image* m_image = nullptr;  // owned
    PageThumbnail m_thumbnail;
};
