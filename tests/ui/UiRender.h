#pragma once
// Draws a node tree into a render target on the headless context and reads
// the pixels back (row 0 at the top).
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"
#include "support/GLTestContext.h"

namespace tin::test {

inline RefPtr<Image> renderTree(Node* root, int width, int height) {
    RefPtr<RenderTexture> target(RenderTexture::create(width, height));
    target->beginWithClear(0, 0, 0, 0);
    root->visit(Renderer::getInstance(), Mat4::IDENTITY);
    target->end();
    Image* image = target->newImage();
    RefPtr<Image> held(image);
    image->release();
    return held;
}

// Pixel (x, y) with y counted from the bottom, as node coordinates are.
inline Pixel pixelUp(const Image* image, int x, int y) {
    return pixelAt(image, x, image->getHeight() - 1 - y);
}

}  // namespace tin::test
