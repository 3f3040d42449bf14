/*
 * Chooses the next index by alternating runs of ordinary picks with single voice picks. pick()
 * selects the kind, the chosen helper draws into its own remembered field, and ration() may then
 * replace the result in that same field. The counters live across calls, so the outcome depends on
 * the picks before. Keep talking is answered before any of them is touched, and the interrupted
 * run resumes afterwards.
 */
#include "ArmaturePicker.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "armature";
// Out of 100 voice picks, this many leave out the armature at the voice start.
constexpr long kSkipVoiceStartBelow = 70;
}  // namespace

ArmaturePicker::ArmaturePicker(RandomBetween between, RandomNumber number)
    : m_between(std::move(between)), m_number(std::move(number)) {}

void ArmaturePicker::setRandom(RandomBetween between, RandomNumber number) {
    m_between = std::move(between);
    m_number = std::move(number);
}

int ArmaturePicker::pick(int count) {
    if (count <= 0) {
        TIN_LOGW(kTag, "the character has no armatures; nothing to show");
        return kKeepCurrent;
    }
    if (m_keepTalking) {
        if (count > kTalkIndex) return kTalkIndex;
        TIN_LOGW(kTag, "keep talking needs the talking armature %d, the set has %d; the current one stays",
                 kTalkIndex, count);
        return kKeepCurrent;
    }
    int* field = nullptr;
    // With the first run of 4, the count goes from 0 to 4 over four ordinary picks, and the fifth
    // call is the voice pick.
    bool picked = m_voiceStart > 0 && m_ordinaryCount >= m_ordinaryRun ? voicePick(count, field)
                                                                       : ordinaryPick(count, field);
    if (!picked) return kKeepCurrent;
    ration(*field);
    return *field;
}

bool ArmaturePicker::ordinaryPick(int count, int*& field) {
    field = &m_current;
    if (m_voiceStart <= 0) return draw(0, count - 1, m_current);
    ++m_ordinaryCount;
    // The smaller bound keeps the index inside a short set: voice start 6 with 4 armatures draws
    // from 0 to 3.
    return draw(0, std::min(m_voiceStart, count) - 1, m_current);
}

bool ArmaturePicker::voicePick(int count, int*& field) {
    // The new run is set up before the draw, so a voice pick that finds an empty range still ends
    // the old run.
    m_ordinaryCount = 0;
    m_ordinaryRun = m_between(1, 3);
    int low = m_voiceStart;
    const int high = count - 1;
    // Leaving out the first voice armature must not empty the range.
    if (m_number() % 100 < kSkipVoiceStartBelow && low < high) ++low;
    // Forgetting the last voice index allows the same one in two voice picks running.
    m_voiceCurrent = -1;
    field = &m_voiceCurrent;
    return draw(low, high, m_voiceCurrent);
}

bool ArmaturePicker::draw(int low, int high, int& field) {
    if (low > high) {
        TIN_LOGW(kTag, "no armature to pick between %d and %d; the current one stays", low, high);
        return false;
    }
    // Without this case the loop below would never end, as the range offers no other value.
    if (low == high && field == low) {
        TIN_LOGW(kTag, "armature %d is the only one to pick and was shown last; it stays", low);
        return true;
    }
    int value = field;
    while (value == field) value = m_between(low, high);
    field = value;
    return true;
}

void ArmaturePicker::ration(int& field) {
    if (field != kRationedIndex) return;
    // The first two picks of index 5 pass; the third becomes 4 and resets the count. Ordinary and
    // voice picks share this counter.
    if (++m_rationedCount > 2) {
        m_rationedCount = 0;
        field = kTalkIndex;
    }
}
