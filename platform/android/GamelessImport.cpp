// A library without the game (the bridge on its own, as the JNI tests load
// it) still links and loads: a picked page image reaches these, which say
// so. The game's definitions replace them at link time.
#include <string>
#include <vector>

#include "JniLog.h"
#include "Model/PageImportWork.h"
#include "Scene/PageImport.h"

namespace PageImportWork {

__attribute__((weak)) std::string unreadableReason(const std::string& why) {
    return why;
}

__attribute__((weak)) std::string tooLargeReason(size_t) {
    return "too large";
}

}  // namespace PageImportWork

namespace PageImport {

__attribute__((weak)) PageImportLayer* importPageImage(std::vector<unsigned char> bytes,
                                                       const std::string& name) {
    tin::jni::logError("no game linked into this library: %s (%zu bytes) is not imported", name.c_str(),
                       bytes.size());
    return nullptr;
}

__attribute__((weak)) PageImportLayer* refusePageImage(const std::string& name, const std::string& reason) {
    tin::jni::logError("no game linked into this library: %s is refused (%s)", name.c_str(), reason.c_str());
    return nullptr;
}

}  // namespace PageImport
