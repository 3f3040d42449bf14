// Headless drawing is an EGL surfaceless context.
#include "engine/platform/egl/EglHeadlessContext.h"

namespace tin {

std::unique_ptr<GLContext> GLContext::createHeadless(int width, int height) {
    return EglHeadlessContext::create(width, height);
}

}  // namespace tin
