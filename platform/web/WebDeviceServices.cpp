// The browser's device services: the desktop's (the gallery folder lives in
// the page's stored folder, toasts on the canvas, a log line for what only a
// phone has), a picture a grown-up sends from My pictures is offered as
// a download, since a page cannot hand a file to a mail program, and a
// picture for My pages comes from the page's file picker.
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "DesktopDeviceServices.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

class WebDeviceServices : public tin::DesktopDeviceServices {
public:
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& filePath) override {
        DesktopDeviceServices::sendEmailAndFilePic(subject, body, filePath);
        if (!tin::FileUtils::getInstance()->isFileExist(filePath)) return;
        // The download is the page's business (page/pre.js), on the browser's thread.
        char* copy = strdup(filePath.c_str());
        MAIN_THREAD_ASYNC_EM_ASM(
            {
                Module.tinOfferDownload(UTF8ToString($0));
                _free($0);
            },
            copy);
    }

    // Called within the grown-up's tap (the gate's last key): the game runs
    // on the browser's main thread and handles a touch in its event, so the
    // page may open its picker at once (page/pre.js); the file comes back
    // through PagePicker.cpp.
    void pickPageImage() override {
        TIN_LOGI("device", "pickPageImage(): the page's file picker");
        MAIN_THREAD_EM_ASM({ Module.tinPickPageImage(); });
    }
};

DeviceServices* s_instance = nullptr;

}  // namespace

DeviceServices* DeviceServices::getInstance() {
    if (!s_instance) s_instance = new WebDeviceServices();
    return s_instance;
}
