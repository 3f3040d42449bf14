// Any bytes as a sprite-frame atlas property list (its image, when it names
// one, is a real 64 x 64 PNG beside it): nothing may crash; every frame that
// loads lies inside the atlas image with a positive size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/Image.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FuzzFiles.h"

namespace {

void writeAtlasImage() {
    static bool done = [] {
        std::vector<unsigned char> rgba(64 * 64 * 4, 200);
        tin::RefPtr<tin::Image> image(tin::Image::create());
        image->initWithRawData(rgba.data(), 64, 64);
        image->saveToFile(fuzz::scratchFolder() + "atlas.png", true);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeAtlasImage();
    const std::string path = fuzz::writeInput("frames.plist", data, size);
    tin::SpriteFrameCache* cache = tin::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    cache->addSpriteFramesWithFile(path);
    for (const std::string& name : cache->getSpriteFrameNames()) {
        tin::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame) std::abort();
        const tin::Rect r = frame->getRect();
        if (!(r.size.width > 0 && r.size.height > 0 && r.origin.x >= 0 && r.origin.y >= 0 &&
              r.origin.x + r.size.width <= 64 && r.origin.y + r.size.height <= 64))
            std::abort();
    }
    cache->removeSpriteFrames();
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
