#pragma once
// Playback of an armature's movements: the play head, looping, blending in
// from the previous pose, and the movement and frame events.
//
// Events are collected while the play head advances and delivered after the
// new pose has been applied, in the order playing met them (frame order
// across all bones; a loop-complete after the frames of its pass). A
// callback may play, go to a frame or stop: events of the replaced playback
// still waiting in that update are then dropped. A movement's start event is
// delivered at the armature's next update.
#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace tin {

class Armature;
class Bone;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameCallback =
        std::function<void(Bone*, const std::string& event, int originFrameIndex, int currentFrameIndex)>;

    explicit ArmatureAnimation(Armature* armature);

    // `durationTo`: frames over which the pose blends from the current one
    // (-1 or 0: none). `loop`: -1 the movement's own setting, 0 no, 1 yes.
    // An unknown name or index logs and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Continue the current movement from `frame` (no start event).
    void gotoAndPlay(int frame);
    void gotoAndPause(int frame);
    // Stops where it is; no further events of this playback.
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isComplete() const { return m_complete; }
    const std::string& getCurrentMovementID() const;
    const MovementData* getCurrentMovement() const { return m_movement; }
    int getCurrentFrameIndex() const;
    float getCurrentFrame() const { return m_head; }
    size_t getMovementCount() const;
    void setSpeedScale(float scale) { m_speedScale = scale; }
    float getSpeedScale() const { return m_speedScale; }

    void setMovementEventCallFunc(MovementCallback callback) { m_onMovement = std::move(callback); }
    void setFrameEventCallFunc(FrameCallback callback) { m_onFrame = std::move(callback); }

    // Advances by dt seconds, poses the bones and delivers the events.
    void update(float dt);
    // Poses the bones for the current play head (no time passes).
    void applyPose();

private:
    struct Event {
        bool isFrame = false;
        MovementEventType type = MovementEventType::START;
        std::string movement;
        int bone = -1;
        std::string name;
        int originFrame = 0;
        unsigned generation = 0;
    };

    void start(const MovementData* movement, int durationTo, int loop);
    void advance(float frames);
    // Frame events of keys in (from, to], or [from, to] when the head's own
    // frame has not been reached yet.
    void collectFrameEvents(float from, float to, bool includeFrom);
    void queueMovementEvent(MovementEventType type);
    void deliver();

    Armature* m_armature;
    const MovementData* m_movement = nullptr;
    float m_head = 0;
    bool m_headReached = false;  // events at m_head were sent
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_loop = false;
    float m_speedScale = 1;
    unsigned m_generation = 0;

    std::vector<BonePose> m_blendFrom;
    float m_blendFrames = 0;
    float m_blendDone = 0;

    std::vector<Event> m_events;
    bool m_delivering = false;
    MovementCallback m_onMovement;
    FrameCallback m_onFrame;
};

}  // namespace tin
