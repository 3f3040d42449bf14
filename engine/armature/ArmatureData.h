#pragma once
// The parsed form of skeletal-animation data (docs/formats.md): immutable
// once built, shared between the data manager and every armature made from
// it, so a file can be unregistered while armatures of it still play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tin {

// A bone's pose relative to its parent.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1, scaleY = 1;
    Color3B color = Color3B::WHITE;
    uint8_t opacity = 255;
    int display = 0;  // -1: none
};

// The pose between a and b at t (0..1): every value linear, the display
// index a's.
BonePose lerpPose(const BonePose& a, const BonePose& b, float t);

struct DisplayData {
    enum class Kind { Frame, Image };
    Kind kind = Kind::Image;
    std::string name;  // sprite-frame name or image path
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    Vec2 anchor{0.5f, 0.5f};
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones; parents come first
    BonePose setup;
    int z = 0;
    std::vector<DisplayData> displays;
};

struct KeyFrame {
    int frame = 0;
    BonePose pose;
    bool tween = true;
    std::string event;  // empty: none
};

// One bone's key frames in one movement, sorted by frame.
struct BoneTrack {
    int bone = -1;
    std::vector<KeyFrame> keys;
};

struct MovementData {
    std::string name;
    int index = 0;     // place in the file
    int duration = 1;  // frames
    float frameRate = 24;
    bool loop = false;
    std::vector<BoneTrack> tracks;
};

struct ArmatureData {
    std::string name;
    std::string file;       // the data file it came from
    std::string directory;  // that file's folder, "" or ending in '/'
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    int boneIndex(const std::string& boneName) const;
    const MovementData* movement(const std::string& movementName) const;
};

// The pose of `bone` at `frame` of a track (setup pose when the track is
// empty): before the first key the first key, after the last the last,
// between two keys linear unless the earlier key does not tween.
BonePose evaluateTrack(const BoneTrack& track, const BonePose& setup, float frame);

// Everything one data file holds.
struct ArmatureFileData {
    std::string file;
    std::vector<std::string> spriteSheets;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

}  // namespace tin
