/*
 * Copies a rectangle of pixels out of a framebuffer. readFramebufferRows() does the GL read
 * through the state cache; readFramebuffer() turns its bottom-up rows over and wraps them in an
 * Image; captureScreen() applies that to the context's screen. The framebuffer set in the cache
 * beforehand is put back after the read.
 */
#include "engine/renderer/FramebufferReader.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

bool readFramebufferRows(GLuint framebuffer, int x, int y, int width, int height, PixelRows* out) {
    if (width <= 0 || height <= 0) {
        TIN_LOGE("gl", "cannot read back a %dx%d rectangle", width, height);
        return false;
    }
    GLStateCache* cache = GLStateCache::getInstance();
    GLuint wanted = cache->getFramebuffer();
    cache->bindFramebuffer(framebuffer);
    cache->applyTarget();
    // Every byte is overwritten by the read: no zeroing first.
    out->rgba.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    out->width = width;
    out->height = height;
    // Emptied first so that the check after the read does not blame it for older errors.
    discardStaleGLErrors("readFramebuffer");
    // Rows are width * 4 bytes, a multiple of 4, so GL adds no padding: 3 pixels take 12 bytes,
    // matching the buffer size.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out->rgba.data());
    // Put back before the error check, so that a failed read restores it too.
    cache->bindFramebuffer(wanted);
    if (GLenum error = checkGLError("readFramebuffer"); error != GL_NO_ERROR) {
        *out = PixelRows();
        return false;
    }
    return true;
}

RefPtr<Image> readFramebuffer(GLuint framebuffer, int x, int y, int width, int height, bool unpremultiply) {
    PixelRows rows;
    if (!readFramebufferRows(framebuffer, x, y, width, height, &rows)) return RefPtr<Image>();
    // Flipped in place, a row at a time through one row of scratch.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> scratch(stride);
    // With 5 rows, 0 and 4 are swapped, then 1 and 3; row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = rows.rgba.data() + stride * static_cast<size_t>(top);
        unsigned char* b = rows.rgba.data() + stride * static_cast<size_t>(bottom);
        std::memcpy(scratch.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, scratch.data(), stride);
    }
    if (unpremultiply) unpremultiplyRgba(rows.rgba.data(), rows.rgba.size());
    RefPtr<Image> image(Image::create());
    if (!image->initWithPixels(std::move(rows.rgba), width, height)) return RefPtr<Image>();
    return image;
}

RefPtr<Image> captureScreen(const GLContext& context) {
    Size size = context.getFrameSize();
    RefPtr<Image> image = readFramebuffer(context.getDefaultFramebuffer(), 0, 0, static_cast<int>(size.width),
                                          static_cast<int>(size.height), false);
    if (image) {
        unsigned char* p = image->getData();
        // Alpha is each pixel's fourth byte: 3, 7, 11 and so on. Blending can leave it below 255,
        // which would make the screenshot partly transparent.
        for (size_t i = 3; i < image->getDataLen(); i += 4) p[i] = 255;
    }
    return image;
}

}  // namespace tin
