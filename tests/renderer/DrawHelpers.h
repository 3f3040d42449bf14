/*
 * Turns a short description of one quad into a queued renderer command: queueQuad() builds the
 * geometry and copies what the draw will need, and the pixels can be read back only after the
 * queue has been run.
 */
#pragma once
// Queues quads the way a node does: projection captured at queue time,
// the draw itself run by Renderer::render().
#include "engine/base/Math.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace tin::test {

struct QuadSpec {
    Rect rect;
    Color4B color = Color4B::WHITE;
    Texture2D* texture = nullptr;
    GLProgram* program = nullptr;
    GLProgramState* state = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Rect texRect{0, 0, 1, 1};
};

inline void queueQuad(const QuadSpec& spec) {
    Renderer* renderer = Renderer::getInstance();
    Mat4 mvp = renderer->getProjection();
    Quad quad = makeQuad(spec.rect, spec.texRect, spec.color);
    // The command runs after this function has returned, so it captures counted references: a
    // texture, program or state the caller drops in the meantime lives until the draw.
    RefPtr<Texture2D> texture(spec.texture);
    RefPtr<GLProgram> program(spec.program);
    RefPtr<GLProgramState> state(spec.state);
    BlendFunc blend = spec.blend;
    renderer->addCommand([=] {
        QuadDraw draw;
        draw.texture = texture.get();
        draw.program = program.get();
        draw.state = state.get();
        draw.blend = blend;
        draw.mvp = mvp;
        drawQuads(draw, &quad, 1);
    });
}

}  // namespace tin::test
