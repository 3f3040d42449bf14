#include "engine/renderer/FramebufferReader.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

namespace {

void unpremultiplyPixels(unsigned char* p, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned a = p[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            unsigned v = (p[i + c] * 255u + a / 2) / a;
            p[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace

RefPtr<Image> readFramebuffer(GLuint framebuffer, int x, int y, int width, int height, bool unpremultiply) {
    if (width <= 0 || height <= 0) {
        TIN_LOGE("gl", "cannot read back a %dx%d rectangle", width, height);
        return RefPtr<Image>();
    }
    GLStateCache* cache = GLStateCache::getInstance();
    GLuint wanted = cache->getFramebuffer();
    cache->bindFramebuffer(framebuffer);
    cache->applyTarget();
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<size_t>(height));
    discardStaleGLErrors("readFramebuffer");
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    cache->bindFramebuffer(wanted);
    if (GLenum error = checkGLError("readFramebuffer"); error != GL_NO_ERROR) return RefPtr<Image>();
    std::vector<unsigned char> flipped(pixels.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(flipped.data() + stride * static_cast<size_t>(row),
                    pixels.data() + stride * static_cast<size_t>(height - 1 - row), stride);
    }
    if (unpremultiply) unpremultiplyPixels(flipped.data(), flipped.size());
    RefPtr<Image> image(Image::create());
    if (!image->initWithRawData(flipped.data(), width, height)) return RefPtr<Image>();
    return image;
}

RefPtr<Image> captureScreen(const GLContext& context) {
    Size size = context.getFrameSize();
    RefPtr<Image> image = readFramebuffer(context.getDefaultFramebuffer(), 0, 0, static_cast<int>(size.width),
                                          static_cast<int>(size.height), false);
    if (image) {
        unsigned char* p = image->getData();
        for (size_t i = 3; i < image->getDataLen(); i += 4) p[i] = 255;
    }
    return image;
}

}  // namespace tin
