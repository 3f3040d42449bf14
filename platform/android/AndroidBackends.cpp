// The engine's platform back ends on Android, in place of the desktop's SDL2
// window and sound and EGL headless context (which the device build leaves
// out): the sound device is the Java host's player, and the GL surface is
// the host's view, which the game never makes itself.
#include "AndroidGameHost.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"

namespace tin {

std::unique_ptr<AudioBackend> createDeviceAudioBackend() {
    return AndroidGameHost::getInstance()->makeSoundBackend();
}

std::unique_ptr<GLContext> GLContext::createWindow(const std::string& title, int, int) {
    TIN_LOGE("android", "no window \"%s\": the Java host's view provides the GL surface", title.c_str());
    return nullptr;
}

std::unique_ptr<GLContext> GLContext::createHeadless(int, int) {
    TIN_LOGE("android", "no headless GL context on Android: the Java host's view provides the GL surface");
    return nullptr;
}

}  // namespace tin
