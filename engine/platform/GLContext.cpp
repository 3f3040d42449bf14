/*
 * Picks the implementation behind each factory: EGL for headless drawing, SDL for a window; the
 * caller owns the context it gets.
 */
#include "engine/platform/GLContext.h"

#include "engine/platform/EglHeadlessContext.h"
#include "engine/platform/SdlWindowContext.h"

namespace tin {

std::unique_ptr<GLContext> GLContext::createHeadless(int width, int height) {
    return EglHeadlessContext::create(width, height);
}

std::unique_ptr<GLContext> GLContext::createWindow(const std::string& title, int width, int height) {
    return SdlWindowContext::create(title, width, height);
}

}  // namespace tin
