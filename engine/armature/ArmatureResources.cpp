/*
 * Builds the nodes that show a bone's displays and loads the sprite sheets a data file lists.
 * Images and sheets are looked for beside the data file first, through besideData, and by their
 * plain name when nothing is there. A missing picture or sheet is logged and does not stop the
 * rest.
 */
#include "engine/armature/ArmatureResources.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace tin {

namespace {
constexpr const char* kTag = "armature";

// The directory ends in a slash, so "data/hero/" and "arm.png" give "data/hero/arm.png". When that
// does not exist the name comes back unchanged for the search paths.
std::string besideData(const std::string& name, const std::string& directory) {
    if (!directory.empty() && !FileUtils::isAbsolutePath(name)) {
        std::string candidate = directory + name;
        if (FileUtils::getInstance()->isFileExist(candidate)) return candidate;
    }
    return name;
}
}  // namespace

RefPtr<Node> createDisplayNode(const DisplayData& display, const std::string& directory) {
    Sprite* sprite = nullptr;
    if (display.kind == DisplayData::Kind::Frame) {
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(display.name))
            sprite = Sprite::createWithSpriteFrameName(display.name);
        else
            TIN_LOGW(kTag, "sprite frame \"%s\" is not in the sprite-frame cache", display.name.c_str());
    } else {
        std::string path = besideData(display.name, directory);
        if (FileUtils::getInstance()->isFileExist(path))
            sprite = Sprite::create(path);
        else
            TIN_LOGW(kTag, "display image \"%s\" not found", display.name.c_str());
    }
    // The empty node takes the same placement, and its slot in the bone's list stays filled.
    RefPtr<Node> node = sprite ? static_cast<Node*>(sprite) : Node::create();
    node->setPosition(display.offset);
    node->setRotation(display.rotation);
    node->setScaleX(display.scaleX);
    node->setScaleY(display.scaleY);
    node->setAnchorPoint(display.anchor);
    return node;
}

bool isLoadedDisplay(const Node* display) {
    auto* sprite = dynamic_cast<const Sprite*>(display);
    // A null pointer or a node of another class gives false through the cast.
    return sprite && sprite->getTexture();
}

void loadSpriteSheets(const ArmatureFileData& data) {
    if (data.spriteSheets.empty()) return;
    std::string directory;
    size_t slash = data.file.find_last_of('/');
    if (slash != std::string::npos) directory = data.file.substr(0, slash + 1);
    for (const std::string& sheet : data.spriteSheets) {
        std::string path = besideData(sheet, directory);
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path))
            TIN_LOGW(kTag, "sprite sheet %s of %s could not be loaded", sheet.c_str(), data.file.c_str());
    }
}

}  // namespace tin
