#include "AndroidAppInit.h"

#include <mutex>

#include "ApplicationFactory.h"
#include "JniLog.h"

namespace tin {

// A library without the game (the bridge on its own) still loads and starts;
// the game's definition replaces this one at link time.
__attribute__((weak)) Application* createApplication() {
    jni::logError("no application linked into this library");
    return nullptr;
}

}  // namespace tin

namespace {
std::mutex s_applicationMutex;
tin::Application* s_application = nullptr;
}  // namespace

extern "C" JNIEXPORT void JNICALL tin_android_app_init(JNIEnv*, jobject) {
    tin::jni::logDebug("main", "%s", __func__);
    std::lock_guard<std::mutex> lock(s_applicationMutex);
    // Exactly one application object lives for the whole process; a repeated
    // start (an activity recreated in the same process) keeps the first.
    if (!s_application) s_application = tin::createApplication();
}
