#pragma once
// Which armature of a character set to show next. Indices below the voice
// start are the ordinary ones (idle poses, painting), the others the voice
// ones; index 4 is the talking animation and index 5 the one shown at most
// two times out of three. A run of ordinary picks, never the same index twice
// in a row, is followed by one voice pick: four ordinary picks first, then
// runs of 1 to 3. While keep talking is set every pick is index 4.
//
// Sets the rules cannot serve (an empty set, keep talking without an index
// 4, a range that holds nothing or only the index it must differ from) keep
// the armature shown now: the pick says kKeepCurrent, or repeats the index.
#include <functional>

class ArmaturePicker {
public:
    // A uniform integer in [low, high], both included.
    using RandomBetween = std::function<int(int low, int high)>;
    // A non-negative random integer (the 70 % test takes it modulo 100).
    using RandomNumber = std::function<long()>;

    static constexpr int kKeepCurrent = -1;
    static constexpr int kTalkIndex = 4;
    static constexpr int kRationedIndex = 5;
    static constexpr int kFirstOrdinaryRun = 4;

    ArmaturePicker(RandomBetween between, RandomNumber number);

    void setRandom(RandomBetween between, RandomNumber number);

    // The index to show out of `count` armatures, or kKeepCurrent.
    int pick(int count);

    void setKeepTalking(bool keep) { m_keepTalking = keep; }
    bool isKeepTalking() const { return m_keepTalking; }
    // 0: the set has no voice armatures.
    void setVoiceStart(int start) { m_voiceStart = start; }
    int getVoiceStart() const { return m_voiceStart; }

    int getCurrent() const { return m_current; }
    int getVoiceCurrent() const { return m_voiceCurrent; }
    int getOrdinaryCount() const { return m_ordinaryCount; }
    int getOrdinaryRun() const { return m_ordinaryRun; }
    int getRationedCount() const { return m_rationedCount; }

private:
    // Draws into `field` from [low, high], never its present value when the
    // range offers another; false when the range is empty.
    bool draw(int low, int high, int& field);
    bool ordinaryPick(int count, int*& field);
    bool voicePick(int count, int*& field);
    void ration(int& field);

    RandomBetween m_between;
    RandomNumber m_number;
    int m_current = -1;
    int m_voiceStart = 0;
    int m_ordinaryCount = 0;
    bool m_keepTalking = false;
    int m_voiceCurrent = 0;
    int m_ordinaryRun = kFirstOrdinaryRun;
    int m_rationedCount = 0;
};
