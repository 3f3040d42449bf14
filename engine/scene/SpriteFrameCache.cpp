/*
 * Loads sprite sheets from property lists and hands out their frames by name.
 * addSpriteFramesWithFile resolves the path, finds the image, and passes each entry through
 * frameFromDict, which checks it and builds the frame. Two tables work together: m_frames maps
 * names to frames, and m_loaded records, under each sheet's full path, the names it added, so a
 * sheet is read once and can be removed as a whole. A bad entry is skipped with a warning, while a
 * missing list, frames dict or image fails the load.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace tin {

namespace {

// The numbers of a "{..}" text with nothing but braces, commas and spaces
// around them.
bool numbersOf(const std::string& text, std::vector<float>* out) {
    // Collects characters until a separator ends the number, so "{{2,3},{40,50}}" gives 2, 3, 40,
    // 50. Nesting and the count are left to the callers.
    std::string number;
    auto flush = [&]() -> bool {
        // Neighbouring separators such as "},{" leave nothing collected between them, which is not
        // an error.
        if (number.empty()) return true;
        char* end = nullptr;
        float v = std::strtof(number.c_str(), &end);
        // The whole text must be one number: "1-2" stops at the second sign and fails. Overflow to
        // infinity fails too.
        if (*end != '\0' || !std::isfinite(v)) return false;
        out->push_back(v);
        number.clear();
        return true;
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            if (!flush()) return false;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
            number += c;
        } else {
            return false;
        }
    }
    // Takes a last number that no separator follows.
    return flush();
}

// Writes to out only once all checks have passed; the caller counts on a true result meaning a
// usable frame.
bool frameFromDict(const std::string& name, const ValueMap& dict, Texture2D* texture, SpriteFrame** out) {
    // A missing key reads as empty text, which fails the parse for the required rect and selects
    // the defaults for offset and sourceSize.
    auto get = [&dict](const char* key) -> std::string {
        auto it = dict.find(key);
        return it == dict.end() ? std::string() : it->second.asString();
    };
    Rect rect;
    if (!SpriteFrameCache::parseRect(get("rect"), &rect)) {
        TIN_LOGW("sprite", "frame '%s': rect '%s' is not {{x,y},{w,h}}; skipped", name.c_str(),
                 get("rect").c_str());
        return false;
    }
    auto rotated = dict.find("rotated");
    if (rotated != dict.end() && rotated->second.asBool()) {
        TIN_LOGW("sprite", "frame '%s': rotated frames are not supported; skipped", name.c_str());
        return false;
    }
    // Keeps the rectangle inside the image: in one 128 pixels wide, x = 100 with width 40 reaches
    // 140 and is skipped, while width 28 just fits.
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.getMaxX() > texture->getPixelsWide() || rect.getMaxY() > texture->getPixelsHigh()) {
        TIN_LOGW("sprite", "frame '%s': rect lies outside the %dx%d image; skipped", name.c_str(),
                 texture->getPixelsWide(), texture->getPixelsHigh());
        return false;
    }
    Vec2 offset;
    // Without a sourceSize the frame counts as untrimmed, as large as its rectangle.
    Size source = rect.size;
    if (!get("offset").empty() && !SpriteFrameCache::parsePoint(get("offset"), &offset)) {
        TIN_LOGW("sprite", "frame '%s': offset '%s' is not {x,y}; skipped", name.c_str(),
                 get("offset").c_str());
        return false;
    }
    Vec2 sourcePoint;
    if (!get("sourceSize").empty()) {
        // The original size may not be smaller than the kept part, so the margins a sprite works
        // out from the two are never negative.
        if (!SpriteFrameCache::parsePoint(get("sourceSize"), &sourcePoint) ||
            sourcePoint.x < rect.size.width || sourcePoint.y < rect.size.height) {
            TIN_LOGW("sprite", "frame '%s': sourceSize '%s' is not {w,h} at least the rect; skipped",
                     name.c_str(), get("sourceSize").c_str());
            return false;
        }
        source = Size(sourcePoint.x, sourcePoint.y);
    }
    *out = SpriteFrame::createWithTexture(texture, rect, offset, source);
    return *out != nullptr;
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a
// bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::parseRect(const std::string& text, Rect* out) {
    std::vector<float> n;
    // The double brace tells a rectangle from a flat list: "{1,2,3,4}" has four numbers but is
    // refused. On failure out is untouched.
    if (text.find("{{") == std::string::npos || !numbersOf(text, &n) || n.size() != 4) return false;
    *out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool SpriteFrameCache::parsePoint(const std::string& text, Vec2* out) {
    std::vector<float> n;
    // Exactly two numbers are needed, so a rectangle's text is refused here although it also
    // starts with a brace.
    if (text.empty() || text.front() != '{' || !numbersOf(text, &n) || n.size() != 2) return false;
    *out = Vec2(n[0], n[1]);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        TIN_LOGE("sprite", "sprite sheet '%s' not found", plist.c_str());
        return false;
    }
    // Keyed by the resolved path, so different names leading to the same path count as one sheet.
    if (m_loaded.count(fullPath)) return true;
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::Map) {
        TIN_LOGE("sprite", "sprite sheet '%s' has no \"frames\" dict", plist.c_str());
        return false;
    }
    std::string image;
    auto meta = root.find("metadata");
    if (meta != root.end()) {
        auto it = meta->second.asValueMap().find("image");
        if (it != meta->second.asValueMap().end()) image = it->second.asString();
    }
    if (image.empty()) {
        // Without metadata the image is the list's name with ".png".
        std::string base = fullPath.substr(directoryOf(fullPath).size());
        // Only the last extension is replaced: "menu.plist" becomes "menu.png", and
        // "menu.v2.plist" becomes "menu.v2.png".
        size_t dot = base.rfind('.');
        image = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    // Holds the image to the sheet's own folder, since the name is appended to that folder below.
    if (image.find('/') != std::string::npos || image.find("..") != std::string::npos) {
        TIN_LOGE("sprite", "sprite sheet '%s': image '%s' must be a plain file name next to it",
                 plist.c_str(), image.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(directoryOf(fullPath) + image);
    if (!texture) {
        TIN_LOGE("sprite", "sprite sheet '%s': image '%s' cannot be loaded", plist.c_str(), image.c_str());
        return false;
    }
    // Recorded only after the texture has loaded, so a failed load leaves no entry and can be
    // tried again.
    std::set<std::string>& names = m_loaded[fullPath];
    for (const auto& entry : framesIt->second.asValueMap()) {
        SpriteFrame* frame = nullptr;
        // One bad entry does not fail the sheet; the result is true even when every entry was
        // skipped.
        if (!frameFromDict(entry.first, entry.second.asValueMap(), texture, &frame)) continue;
        addSpriteFrame(frame, entry.first);
        names.insert(entry.first);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return !fullPath.empty() && m_loaded.count(fullPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name already present gets the new frame in place of the old one; null is ignored.
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        TIN_LOGW("sprite", "no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet stays marked as loaded, so adding it again returns early and does not bring this
    // frame back.
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = m_loaded.find(fullPath);
    // A sheet that is not loaded, or whose file cannot be found, has no entry, and the call does
    // nothing.
    if (it == m_loaded.end()) return;
    // Names already removed one by one are simply not found here.
    for (const std::string& name : it->second) m_frames.erase(name);
    m_loaded.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    // Cleared along with the frames, or sheets loaded before would count as present and never be
    // read again.
    m_loaded.clear();
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_frames) names.push_back(entry.first);
    return names;
}

}  // namespace tin
