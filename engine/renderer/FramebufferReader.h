#pragma once
// Reading pixels back from a framebuffer into an Image, flipped so that row
// 0 of the image is the top row (GL reads bottom-up). Runners use
// captureScreen() for screenshots; render targets use readFramebuffer().
// Main thread, with the context current; draws still queued in the Renderer
// are not executed here.
#include "engine/base/Ref.h"
#include "engine/platform/PixelRows.h"
#include "engine/renderer/GL.h"

namespace tin {

class GLContext;
class Image;

// The rectangle (x, y from the bottom-left, in pixels) of `framebuffer`.
// With `unpremultiply`, colours are divided by alpha (a render target holds
// premultiplied colours; an Image holds straight ones). Empty on failure.
RefPtr<Image> readFramebuffer(GLuint framebuffer, int x, int y, int width, int height, bool unpremultiply);

// The same rectangle as GL gives it, bottom row first, colours as stored
// (out->premultiplied is left to the caller). False (logged) on failure.
bool readFramebufferRows(GLuint framebuffer, int x, int y, int width, int height, PixelRows* out);

// The context's whole default framebuffer, alpha set to opaque.
RefPtr<Image> captureScreen(const GLContext& context);

}  // namespace tin
