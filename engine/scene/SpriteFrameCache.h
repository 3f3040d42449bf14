#pragma once
// Sprite frames by name, read from atlas property lists (the format is in
// docs/formats.md):
//
//   frames   -> dict: frame name -> dict:
//                 rect        "{{x,y},{w,h}}"  pixels of the image, from its top left
//                 rotated     false            (rotated frames are not supported)
//                 offset      "{x,y}"          optional, trimmed frames (y up)
//                 sourceSize  "{w,h}"          optional, size before trimming
//   metadata -> dict: image "atlas.png"        next to the property list
//
// A bad frame is skipped with a logged reason; the others load. Main thread.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (logged) when the list or its image cannot be read; loading the
    // same list again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Retains the frame; replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr (logged) when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }
    // The names of the frames held, sorted.
    std::vector<std::string> getSpriteFrameNames() const;

    // "{{x,y},{w,h}}", "{x,y}" and "{w,h}"; false when the text is not one.
    static bool parseRect(const std::string& text, Rect* out);
    static bool parsePoint(const std::string& text, Vec2* out);

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // Property list (full path) -> names of the frames it brought.
    std::map<std::string, std::set<std::string>> m_loaded;
};

}  // namespace tin
