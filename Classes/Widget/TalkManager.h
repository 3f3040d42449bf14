#pragma once
// What the colouring scene's character says, and when. The voice lines and
// their lengths come from the talk table "talk.csv" (name, seconds). The
// first colouring scene ever opened on the device plays the eight-line
// introduction, later ones greet the child by the time of day and welcome it
// back; after either, every "talk" moment of the character's animation says
// one of the eleven random lines, none twice in a cycle of ten. While the
// introduction or the greeting runs the character is held in its talking
// animation.
//
// One instance lives as long as one colouring scene: getTalkManger() makes
// it (reading the table and registering its per-frame update with the
// scheduler), clear() destroys it. It is a node that is never added to a
// scene. Main thread only.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class ArmatureManager;

class TalkManager : public tin::Node {
public:
    struct TalkKey {
        std::string name;
        float time = 0.0f;  // seconds
    };
    enum Mode { ModeRandom = 0, ModeIntro = 1, ModeWelcomeBack = 2 };

    static constexpr const char* kTalkTable = "talk.csv";
    static constexpr const char* kViewIntroKey = "UserDefaultKey_ViewIntro";
    static constexpr int kRandomLines = 11;
    static constexpr int kIntroLines = 8;
    // Random lines played before the cycle starts over.
    static constexpr size_t kRandomCycle = 10;

    // The local time of day; tests set a fixed one (an empty function goes
    // back to the system clock).
    using LocalClock = std::function<std::tm()>;
    static void setLocalClock(LocalClock clock);

    static TalkManager* getTalkManger();
    // Destroys the instance and removes its update; the next getTalkManger()
    // builds a new one.
    void clear();

    // The child tapped to start: keeps the character and, once per instance,
    // starts the introduction (the first time on this device) or the
    // greeting, holding the character in its talking animation.
    void initIntro(std::shared_ptr<ArmatureManager> armature);
    // The character's animation reached its "talk" frame event.
    void playTalk();
    void update(float dt) override;

    void startTiming();
    void stopTiming() { m_timing = false; }
    // 0 morning (1:00 to 12:59), 1 afternoon (13:00 to 17:59), 2 evening.
    int getCurrentTime();
    // The length of the line `name`; 0 (logged) when the table has none.
    float getSoundTime(const std::string& name);
    bool hasBeenPlay(int index);

    const std::vector<TalkKey>& getKeys() const { return m_keys; }
    int getMode() const { return m_mode; }
    int getStep() const { return m_step; }
    bool isTiming() const { return m_timing; }
    const std::shared_ptr<ArmatureManager>& getArmature() const { return m_armature; }

    // The random source of the random lines (the game's uniform integers by
    // default); tests make it repeatable.
    void setRandom(std::function<int(int low, int high)> between) { m_between = std::move(between); }

private:
    TalkManager();
    ~TalkManager() override;
    void loadTable();
    void playRandomLine();
    void stepIntro();
    void stepWelcomeBack();
    void finish();
    // How many of the first keys are random lines (at most kRandomLines).
    int randomPoolSize() const;

    std::vector<TalkKey> m_keys;
    float m_elapsed = 0.0f;
    bool m_timing = false;
    std::shared_ptr<ArmatureManager> m_armature;
    int m_mode = ModeRandom;
    int m_step = 0;
    float m_wait = 0.0f;
    bool m_introInitialised = false;
    std::vector<int> m_played;
    std::function<int(int, int)> m_between;
};
