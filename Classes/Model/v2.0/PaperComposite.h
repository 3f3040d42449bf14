#pragma once
// The picture as the child sees it, in one pass: the painting (the canvas's
// render target) over opaque paper with the line art over both, drawn
// without blending where the canvas lies; the line art beyond the canvas is
// drawn over what is there, as before.
//
// The pass gives the pixels the three layers drawn one over the other give
// (each blend rounded to 8 bits as the GPU does), so a frame looks the same
// whichever way it is drawn. It applies to plain sprites only: full opacity,
// white tint, the built-in program and "over" blending, whole textures, and
// a line art that lies square over the canvas (scaled and moved, not turned
// against it). queue() answers false, queueing nothing, otherwise. Where
// both lie texel on pixel (at rest on the screen) they are sampled nearest,
// the same pixels as filtering for much less work; each gets its filter back
// when that ends or the composite goes.
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin {
class GLProgramState;
class Renderer;
class Sprite;
}  // namespace tin

class PaperComposite {
public:
    PaperComposite();
    ~PaperComposite();

    // `canvasModel` and `lineArtModel` are the sprites' node-to-world
    // transforms; `paper` must be opaque.
    bool queue(tin::Renderer* renderer, tin::Sprite* canvas, const tin::Mat4& canvasModel,
               tin::Sprite* lineArt, const tin::Mat4& lineArtModel, const tin::Color4B& paper);

private:
    class NearestFilters;
    tin::RefPtr<tin::GLProgramState> m_state;
    std::shared_ptr<NearestFilters> m_nearest;
};
