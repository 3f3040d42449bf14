/*
 * Moves a play head measured in frames through a movement, poses the bones from it and reports
 * what it passed. An update runs in a fixed order: advance() moves the head and queues events,
 * applyPose() writes the poses, deliver() calls back. Each queued event carries the generation
 * number of its playback, and starting, jumping or stopping raises that number, which is how
 * outdated events are recognised.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace tin {

namespace {
constexpr const char* kTag = "armature";
// Frames closer than this are the same frame (float play heads).
constexpr float kFrameEpsilon = 1e-3f;
// A frame covering more passes of a loop than this is a stall: the rest is
// dropped rather than delivered as thousands of loop events.
constexpr int kMaxPassesPerUpdate = 100;
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : m_armature(armature) {}

size_t ArmatureAnimation::getMovementCount() const {
    return m_armature->getArmatureData()->movements.size();
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return m_movement ? m_movement->name : none;
}

// The epsilon absorbs rounding in the summed time: a head at 11.9995 counts as frame 12, not 11.
int ArmatureAnimation::getCurrentFrameIndex() const {
    return static_cast<int>(std::floor(m_head + kFrameEpsilon));
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const MovementData* movement = m_armature->getArmatureData()->movement(name);
    if (!movement) {
        TIN_LOGW(kTag, "armature \"%s\" has no animation \"%s\"", m_armature->getArmatureData()->name.c_str(),
                 name.c_str());
        return;
    }
    start(movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const auto& movements = m_armature->getArmatureData()->movements;
    if (index < 0 || index >= static_cast<int>(movements.size())) {
        TIN_LOGW(kTag, "armature \"%s\" has no animation %d (it has %zu)",
                 m_armature->getArmatureData()->name.c_str(), index, movements.size());
        return;
    }
    start(&movements[index], durationTo, loop);
}

void ArmatureAnimation::start(const MovementData* movement, int durationTo, int loop) {
    const auto& bones = m_armature->getBones();
    m_blendFrames = 0;
    if (durationTo > 0 && m_movement) {
        m_blendFrom.clear();
        // Captured before anything changes, since applyPose() below overwrites the bones' poses.
        // The first movement ever played has nothing to blend from and starts at once.
        for (Bone* bone : bones) m_blendFrom.push_back(bone->getPose());
        m_blendFrames = static_cast<float>(durationTo);
        m_blendDone = 0;
    }
    m_movement = movement;
    m_head = 0;
    m_headReached = false;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    m_loop = loop < 0 ? movement->loop : loop != 0;
    // Raised before the start event is queued, so that event belongs to the new playback while
    // frame and completion events still waiting become stale.
    ++m_generation;
    queueMovementEvent(MovementEventType::START);
    applyPose();
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    if (!m_movement) {
        TIN_LOGW(kTag, "gotoAndPlay(%d) before any animation was played", frame);
        return;
    }
    m_head = static_cast<float>(std::clamp(frame, 0, m_movement->duration));
    // Marks the target frame as not yet passed, so an event keyed exactly on it fires with the
    // next advance.
    m_headReached = false;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    m_blendFrames = 0;
    ++m_generation;
    applyPose();
}

void ArmatureAnimation::gotoAndPause(int frame) {
    gotoAndPlay(frame);
    // Must follow gotoAndPlay(), which clears the pause flag.
    m_paused = true;
}

void ArmatureAnimation::stop() {
    m_playing = false;
    ++m_generation;
}

void ArmatureAnimation::pause() {
    m_paused = true;
}

void ArmatureAnimation::resume() {
    m_paused = false;
}

void ArmatureAnimation::update(float dt) {
    if (m_movement && m_playing && !m_paused && dt > 0) {
        // Half a second at 24 frames per second and speed 2 gives 24 frames. The blend below
        // counts the same scaled frames, so speed shortens or stretches it too.
        float frames = dt * m_movement->frameRate * m_speedScale;
        if (m_blendFrames > 0) m_blendDone += frames;
        advance(frames);
        applyPose();
    }
    // Runs even while paused or stopped, so the start event of a movement that was played and
    // paused straight away still arrives.
    deliver();
}

// Splits the step at the movement's end, one turn of the loop per pass. With duration 10, a
// looping head at 8 and 5 frames to go, it collects events in (8, 10], queues a loop-complete,
// then collects [0, 3] and leaves the head at 3.
void ArmatureAnimation::advance(float frames) {
    const float end = static_cast<float>(m_movement->duration);
    // Negative steps count as zero, so the head does not run backwards.
    float to = m_head + std::max(0.0f, frames);
    for (int passes = 0;; ++passes) {
        if (to < end - kFrameEpsilon) {
            collectFrameEvents(m_head, to, !m_headReached);
            m_head = to;
            m_headReached = true;
            return;
        }
        collectFrameEvents(m_head, end, !m_headReached);
        if (!m_loop) {
            m_head = end;
            m_headReached = true;
            m_playing = false;
            m_complete = true;
            queueMovementEvent(MovementEventType::COMPLETE);
            return;
        }
        queueMovementEvent(MovementEventType::LOOP_COMPLETE);
        to = std::max(0.0f, to - end);
        m_head = 0;
        // The new pass has not sent frame 0's events yet, so the next collection must include its
        // starting frame.
        m_headReached = false;
        if (passes + 1 >= kMaxPassesPerUpdate) {
            TIN_LOGW(kTag, "animation \"%s\" skipped %.0f frames of a stall", m_movement->name.c_str(), to);
            // Keeps the position within the loop: 1003 frames left over at duration 10 become 3.
            to = std::fmod(to, end);
        }
    }
}

// Leaving out the starting frame keeps a key from firing twice in successive steps. The epsilon
// shifts both bounds alike: a step ending at 2.9995 already sends the key at 3, and the next step,
// starting there, skips it.
void ArmatureAnimation::collectFrameEvents(float from, float to, bool includeFrom) {
    std::vector<Event> found;
    for (const BoneTrack& track : m_movement->tracks) {
        for (const KeyFrame& key : track.keys) {
            if (key.event.empty()) continue;
            const float f = static_cast<float>(key.frame);
            const bool after = includeFrom ? f >= from - kFrameEpsilon : f > from + kFrameEpsilon;
            if (!after || f > to + kFrameEpsilon) continue;
            Event e;
            e.isFrame = true;
            e.bone = track.bone;
            e.name = key.event;
            e.originFrame = key.frame;
            e.generation = m_generation;
            found.push_back(std::move(e));
        }
    }
    // Keys were gathered track by track, so they need merging into frame order. The stable sort
    // keeps track order among keys on the same frame.
    std::stable_sort(found.begin(), found.end(),
                     [](const Event& a, const Event& b) { return a.originFrame < b.originFrame; });
    for (Event& e : found) m_events.push_back(std::move(e));
}

void ArmatureAnimation::queueMovementEvent(MovementEventType type) {
    Event e;
    e.type = type;
    e.movement = m_movement->name;
    e.generation = m_generation;
    m_events.push_back(std::move(e));
}

// Computes every bone's pose from the head alone, so it can be repeated without side effects on
// playback. Bones without a track in this movement return to their setup pose instead of keeping
// the previous movement's.
void ArmatureAnimation::applyPose() {
    if (!m_movement) return;
    const auto& data = *m_armature->getArmatureData();
    const auto& bones = m_armature->getBones();
    std::vector<const BoneTrack*> trackOf(bones.size(), nullptr);
    for (const BoneTrack& track : m_movement->tracks)
        if (track.bone >= 0 && track.bone < static_cast<int>(trackOf.size())) trackOf[track.bone] = &track;
    const bool blending =
        m_blendFrames > 0 && m_blendDone < m_blendFrames && m_blendFrom.size() == bones.size();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& setup = data.bones[i].setup;
        BonePose pose = trackOf[i] ? evaluateTrack(*trackOf[i], setup, m_head) : setup;
        if (blending) {
            // lerpPose() keeps the first pose's display, which here would be the old movement's.
            // The new one is put back, so displays switch at once while the other values glide: 3
            // of 12 blend frames done gives a weight of 0.25.
            int display = pose.display;
            pose = lerpPose(m_blendFrom[i], pose, m_blendDone / m_blendFrames);
            pose.display = display;
        }
        bones[i]->setPose(pose);
    }
    m_armature->updateBoneTransforms();
}

void ArmatureAnimation::deliver() {
    // A callback that updates this animation again must not start a second pass over the same
    // queue; the outer loop goes on with whatever was added.
    if (m_delivering || m_events.empty()) return;
    // A callback may remove the armature from the scene and drop it.
    RefPtr<Armature> hold(m_armature);
    m_delivering = true;
    // The size is read again each turn, so the start event of a play() made inside a callback goes
    // out in this same loop.
    for (size_t i = 0; i < m_events.size(); ++i) {
        Event e = m_events[i];  // callbacks may append
        // Starts always count; the rest belong to the playback that queued them.
        const bool isStart = !e.isFrame && e.type == MovementEventType::START;
        // If a frame callback at generation 4 plays something else, the number becomes 5 and the
        // remaining events of 4 are skipped.
        if (!isStart && e.generation != m_generation) continue;
        if (e.isFrame) {
            // Called through a copy, because the callback may set a new one and would otherwise
            // destroy the function while it runs.
            FrameCallback callback = m_onFrame;
            if (callback)
                callback(m_armature->getBoneByIndex(e.bone), e.name, e.originFrame, getCurrentFrameIndex());
        } else {
            MovementCallback callback = m_onMovement;
            if (callback) callback(m_armature, e.type, e.movement);
        }
    }
    m_events.clear();
    m_delivering = false;
}

}  // namespace tin
