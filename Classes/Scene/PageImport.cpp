/*
 * Brings a picture from a picker, a path or a dropped file to the import layer over the running
 * scene. Each import first passes screenForImport, which allows one import at a time, and then
 * show adds the layer.
 */
#include "Scene/PageImport.h"

#include "DeviceServices.h"
#include "Model/PageImportWork.h"
#include "Scene/PageImportLayer.h"
#include "Scene/ParentalGate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {

// "/tmp/cat.png" gives "cat.png"; a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The running screen, when it can take an import now.
tin::Scene* screenForImport() {
    tin::Scene* scene = tin::Director::getInstance()->getRunningScene();
    if (!scene) {
        TIN_LOGW("my pages", "no screen is running: the picture is not imported");
        return nullptr;
    }
    if (scene->getChildByName(PageImportLayer::kName)) {
        TIN_LOGW("my pages", "an import is already open: this picture is not imported");
        return nullptr;
    }
    return scene;
}

// A layer that could not be created is passed on as null and the scene is left alone.
PageImportLayer* show(tin::Scene* scene, PageImportLayer* layer) {
    if (layer) scene->addChild(layer, PageImportLayer::kZOrder);
    return layer;
}

}  // namespace

namespace PageImport {

PageImportLayer* importPageImage(std::vector<unsigned char> bytes, const std::string& displayName) {
    // Checked before the layer is created, because creating it already starts the cleaning.
    tin::Scene* scene = screenForImport();
    if (!scene) return nullptr;
    return show(scene, PageImportLayer::create(std::move(bytes), displayName));
}

PageImportLayer* refusePageImage(const std::string& displayName, const std::string& reason) {
    tin::Scene* scene = screenForImport();
    if (!scene) return nullptr;
    return show(scene, PageImportLayer::createRefused(displayName, reason));
}

PageImportLayer* importPageFile(const std::string& path) {
    tin::Scene* scene = screenForImport();
    if (!scene) return nullptr;
    std::vector<unsigned char> bytes;
    std::string reason;
    // An unreadable file still opens the layer, to show the reason.
    if (!PageImportWork::readFile(path, &bytes, &reason))
        return show(scene, PageImportLayer::createRefused(baseName(path), reason));
    return show(scene, PageImportLayer::create(std::move(bytes), baseName(path)));
}

void importDroppedFile(const std::string& path) {
    // Checked before the gate, so nobody answers it for an import that cannot open. importPageFile
    // checks again, since the screen may change meanwhile. The path is captured by value to
    // outlast the caller.
    tin::Scene* scene = screenForImport();
    if (!scene) return;
    TIN_LOGI("my pages", "%s dropped on the window", path.c_str());
    ParentalGate::ask(scene, [path] { importPageFile(path); });
}

void requestPageImage(tin::Node* over) {
    ParentalGate::ask(over, [] {
        TIN_LOGI("my pages", "asking the device for a picture to import");
        DeviceServices::getInstance()->pickPageImage();
    });
}

}  // namespace PageImport
