/*
 * Fills a rectangle of the node's content size with one colour. The factories and the shorter
 * initialisers end in the initialiser that takes a size, which splits the colour into node colour
 * and opacity; draw joins the displayed values again and queues one quad.
 */
#include "engine/scene/LayerColor.h"

#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/SceneServices.h"

namespace tin {

LayerColor* LayerColor::create() {
    return createAndInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createInitialised<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised<LayerColor>(
        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = SceneServices::getInstance()->getDesignSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the design size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform) {
    Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // With blending disabled even a transparent quad replaces the target's pixels, so it is still
    // drawn.
    if (getDisplayedOpacity() == 0 && !m_blend.isDisabled()) return;
    // The products are computed as int, so they do not overflow: red 200 at opacity 128 becomes
    // 25600 / 255 = 100.
    Color3B c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    // Premultiplied, like everything the renderer blends.
    Color4B color(static_cast<unsigned char>(c.r * a / 255), static_cast<unsigned char>(c.g * a / 255),
                  static_cast<unsigned char>(c.b * a / 255), a);
    Quad quad = makeQuad(Rect(Vec2::ZERO, size), Rect(0, 0, 1, 1), color);
    Mat4 mvp = renderer->getProjection() * transform;
    RefPtr<GLProgramState> state(getGLProgramState());
    BlendFunc blend = m_blend;
    // The command runs later, so it captures copies and a counted reference to the state, never
    // the layer itself.
    renderer->addCommand([mvp, state, blend, quad] {
        QuadDraw draw;
        draw.state = state.get();
        draw.blend = blend;
        draw.mvp = mvp;
        drawQuads(draw, &quad, 1);
    });
}

}  // namespace tin
