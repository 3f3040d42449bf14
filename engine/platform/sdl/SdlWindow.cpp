// The desktop's window is an SDL2 window.
#include "engine/platform/sdl/SdlWindowContext.h"

namespace tin {

std::unique_ptr<GLContext> GLContext::createWindow(const std::string& title, int width, int height) {
    return SdlWindowContext::create(title, width, height);
}

}  // namespace tin
