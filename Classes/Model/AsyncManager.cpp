/*
 * Sorts each path by its extension and hands it to the cache that loads it. A JSON file is read
 * and parsed right here on the calling thread to tell a layout from animation data; only the loads
 * that follow are asynchronous. For a layout, the pictures are gathered in m_images and then
 * requested from the texture cache.
 */
#include "AsyncManager.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>

#include "Model/LayoutImages.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

namespace {

constexpr const char* kTag = "async";
AsyncManager* s_instance = nullptr;

// The text after the last ".", in lower case (all of the path without one).
std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    // "hero.ExportJson" gives "exportjson"; a path without a dot is compared whole, so it matches
    // only if it is itself one of the extensions.
    std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

AsyncManager* AsyncManager::getInstance() {
    if (!s_instance) {
        s_instance = new AsyncManager();
        s_instance->init();
    }
    return s_instance;
}

void AsyncManager::addResource(const std::string& path) {
    const std::string extension = extensionOf(path);
    if (extension == "json" || extension == "exportjson") {
        addJson(path);
    } else if (extension == "png" || extension == "jpg") {
        tin::TextureCache::getInstance()->addImageAsync(path, nullptr);
    }
}

void AsyncManager::addJson(const std::string& path) {
    std::string text;
    // An unreadable file is dropped without a message from here, whereas a parse error is logged.
    if (!tin::FileUtils::getInstance()->readFile(path, &text)) return;
    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        TIN_LOGW(kTag, "\"%s\" is not preloaded: %s (at byte %zu)", path.c_str(),
                 rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return;
    }
    // FindMember may be called only on an object, so a file whose root is an array or a plain
    // value goes straight on to the armature manager.
    if (document.IsObject()) {
        auto tree = document.FindMember("widgetTree");
        if (tree != document.MemberEnd() && !tree->value.IsNull()) {
            addGUI(tree->value);
            // Without this return a layout would also be handed over as animation data.
            return;
        }
    }
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(path);
}

void AsyncManager::addImages(const std::vector<std::string>& paths) {
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    for (const std::string& path : paths) cache->addImageAsync(path, nullptr);
}

void AsyncManager::addGUI(const rapidjson::Value& widgetTree) {
    widgetFromJsonDictionary(widgetTree);
    std::vector<std::string> images;
    // The swap empties the working list before the loads are requested, so the next layout does
    // not request these pictures again.
    images.swap(m_images);
    addImages(images);
}

void AsyncManager::widgetFromJsonDictionary(const rapidjson::Value& widget) {
    collectLayoutImages(widget, m_images);
}
