/*
 * Finds bones and movements by name and works out a bone's pose at a fractional frame, where
 * evaluateTrack() picks the surrounding keys and lerpPose() mixes them.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>

namespace tin {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to nearest: halfway from 0 to 255 is 127.5, giving 128. A t within 0..1 keeps the
    // result in byte range.
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
}
}  // namespace

BonePose lerpPose(const BonePose& a, const BonePose& b, float t) {
    BonePose p = a;
    p.x = lerp(a.x, b.x, t);
    p.y = lerp(a.y, b.y, t);
    p.rotation = lerp(a.rotation, b.rotation, t);
    p.scaleX = lerp(a.scaleX, b.scaleX, t);
    p.scaleY = lerp(a.scaleY, b.scaleY, t);
    p.color = Color3B(lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t),
                      lerpByte(a.color.b, b.color.b, t));
    p.opacity = lerpByte(a.opacity, b.opacity, t);
    return p;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the movements vector, so it is valid only while this data object lives.
const MovementData* ArmatureData::movement(const std::string& movementName) const {
    for (const MovementData& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

BonePose evaluateTrack(const BoneTrack& track, const BonePose& setup, float frame) {
    const auto& keys = track.keys;
    if (keys.empty()) return setup;
    if (frame <= keys.front().frame) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // The last key at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const KeyFrame& k) { return f < static_cast<float>(k.frame); });
    // The two checks above guarantee a key on each side, so neither next - 1 nor next leaves the
    // vector.
    const KeyFrame& a = *(next - 1);
    const KeyFrame& b = *next;
    if (!a.tween) return a.pose;
    // Keys at 10 and 20 with the frame at 14 give 0.4. The divisor is positive because b lies
    // after the frame and a does not.
    float t = (frame - a.frame) / static_cast<float>(b.frame - a.frame);
    return lerpPose(a.pose, b.pose, t);
}

}  // namespace tin
