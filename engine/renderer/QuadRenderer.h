#pragma once
// Drawing textured, vertex-coloured quads: what a Sprite's queued command
// calls, and what stamps, colour layers and particles use.
//
// How a node draws (the scene graph does this in its draw()):
//
//   void MySprite::draw(Renderer* renderer, const Mat4& modelView) {
//       // Capture everything at queue time: the projection in force now
//       // (a render target between begin() and end() pushes its own) and
//       // the values the command needs, retained. (The program state is
//       // retained, so its uniform values are those in force at render().)
//       Mat4 mvp = renderer->getProjection() * modelView;
//       RefPtr<GLProgramState> state = m_programState;   // or nullptr
//       RefPtr<Texture2D> texture = m_texture;
//       Quad quad = makeQuad(Rect(0, 0, w, h), Rect(0, 0, 1, 1), premultipliedColour);
//       BlendFunc blend = m_blendFunc;
//       renderer->addCommand([=] {
//           QuadDraw draw;
//           draw.state = state.get();   // or draw.program = GLProgramCache::...
//           draw.texture = texture.get();
//           draw.blend = blend;
//           draw.mvp = mvp;
//           drawQuads(draw, &quad, 1);
//       });
//   }
//
// Renderer::render() runs the command later, in queue order, so a stamp
// queued between a render target's begin() and end() lands in the target.
//
// Quad vertices are in the node's own space; texture coordinates are 0..1
// with t = 0 at the top edge of an image (flip them for a render target's
// texture). Main thread, with the context current.
#include <cstddef>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/renderer/BlendFunc.h"

namespace tin {

class GLProgram;
class GLProgramState;
class Texture2D;

struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// `rect` in node space, `texRect` in texture coordinates whose origin is the
// top-left (t grows downward), `color` applied to all four corners.
Quad makeQuad(const Rect& rect, const Rect& texRect, const Color4B& color);

// Whether `quad`, drawn with `mvp` into the current viewport, lies texel on
// pixel: upright or mirrored, one pixel per texel, its corners on pixel and
// texel corners. Every pixel's centre then samples a texel's centre, where
// filtering reads that texel alone: sampling the nearest texel gives the
// same picture for less work.
bool liesTexelOnPixel(const Quad& quad, const Mat4& mvp, const Texture2D& texture);

struct QuadDraw {
    // The state's program wins; else `program`; else the built-in
    // texture * colour program (or colour only when there is no texture).
    GLProgramState* state = nullptr;
    GLProgram* program = nullptr;
    // Bound to unit 0 and given to "u_texture" when the program has it.
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Mat4 mvp;
};

// Issues the draw now: binds the pending target, program, uniforms,
// textures, blend function, and draws the quads as triangles.
void drawQuads(const QuadDraw& draw, const Quad* quads, size_t count);

}  // namespace tin
