/*
 * Chooses voice lines, plays them and times the gaps between them. An animation event enters
 * through playTalk(), which starts a line or the count; update() adds up frame time and, once
 * m_wait has passed, takes the next step of the current mode. The introduction and the greeting
 * step through their lines on the timer alone and end in finish(), which changes to random mode.
 * There each line needs a new event. Before initIntro() supplies a character, playTalk() says
 * nothing.
 */
#include "TalkManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Model/CSVParse.h"
#include "Widget/ArmatureManager.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Settings.h"

namespace {

constexpr const char* kTag = "talk";
// Silence after each line of the introduction, and after the greeting.
constexpr float kIntroPause = 2.0f;
constexpr float kLinePause = 1.0f;

TalkManager* s_instance = nullptr;
// Shared by all instances and untouched by clear(), so a clock that was set stays in force for the
// next instance.
TalkManager::LocalClock s_clock;

std::tm systemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The result is used both as a file name and as a key of the talk table, so it has to match both
// letter for letter.
const char* greetingFor(int partOfDay) {
    switch (partOfDay) {
        case 0:
            return "sound_goodmorning";
        case 1:
            return "sound_goodafternoon";
        default:
            return "sound_googevening";
    }
}

void play(const std::string& path) {
    AudioHelper::getInstance()->playSound(path, false);
}

// The length cell of a talk-table row: its leading number, 0 when it has
// none or when the number is no usable length.
float lengthOf(const std::string& cell, unsigned row) {
    const char* text = cell.c_str();
    char* end = nullptr;
    // strtof stops at the first character that does not fit, so "2.5s" gives 2.5.
    float seconds = std::strtof(text, &end);
    if (end == text) {
        TIN_LOGW(kTag, "talk table row %u: length \"%s\" is not a number; taken as 0", row, text);
        return 0.0f;
    }
    // strtof also accepts "inf" and "nan". An infinite wait would never end in update(), and a NaN
    // wait would end at once, since comparisons with NaN are false.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        TIN_LOGW(kTag, "talk table row %u: length \"%s\" is not a usable length; taken as 0", row, text);
        return 0.0f;
    }
    return seconds;
}

}  // namespace

void TalkManager::setLocalClock(LocalClock clock) {
    s_clock = std::move(clock);
}

TalkManager* TalkManager::getTalkManger() {
    if (!s_instance) s_instance = new TalkManager();
    return s_instance;
}

TalkManager::TalkManager() : m_between([](int low, int high) { return quickRandom(low, high); }) {
    loadTable();
    getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

TalkManager::~TalkManager() {
    getScheduler()->unscheduleUpdate(this);
}

// The pointer is dropped first so that the next getTalkManger() builds afresh. release() can
// delete this object, so nothing may touch a member after it.
void TalkManager::clear() {
    if (s_instance == this) s_instance = nullptr;
    getScheduler()->unscheduleUpdate(this);
    release();
}

void TalkManager::loadTable() {
    CSVParse* table = CSVParse::create(kTalkTable);
    if (!table) {
        TIN_LOGE(kTag,
                 "talk table \"%s\" is missing or unreadable; the character says "
                 "nothing",
                 kTalkTable);
        return;
    }
    for (unsigned row = 0; row < table->getRows(); ++row) {
        std::string name = table->getData(row, 0);
        // Rows without a name are skipped, so an index into m_keys can differ from the table's row
        // number. The order still matters: the first kRandomLines named rows form the random pool.
        if (name.empty()) continue;
        m_keys.push_back(TalkKey{name, lengthOf(table->getData(row, 1), row)});
    }
    if (m_keys.size() < static_cast<size_t>(kRandomLines)) {
        TIN_LOGW(kTag, "talk table has %zu lines; the first %d are meant to be random lines", m_keys.size(),
                 kRandomLines);
    }
}

void TalkManager::initIntro(std::shared_ptr<ArmatureManager> armature) {
    // The character is replaced on every call, even when the introduction has already been
    // started.
    m_armature = std::move(armature);
    if (m_introInitialised) return;
    m_introInitialised = true;
    tin::Settings* settings = tin::Settings::getInstance();
    if (settings->getBoolForKey(kViewIntroKey, false)) {
        m_mode = ModeWelcomeBack;
    } else {
        // Stored as the introduction begins, not when it ends, so one that is broken off is not
        // played again in the next scene.
        settings->setBoolForKey(kViewIntroKey, true);
        settings->flush();
        m_mode = ModeIntro;
    }
    m_step = 0;
    if (m_armature) {
        m_armature->setKeepTalking(true);
        m_armature->switchArmature();
    }
}

void TalkManager::playTalk() {
    switch (m_mode) {
        case ModeIntro:
            // m_wait is still 0 here, so the next update with a positive dt plays the first line.
            startTiming();
            break;
        case ModeWelcomeBack: {
            // Further talk events arriving while the greeting is timed are ignored; otherwise it
            // would start again over itself.
            if (m_timing) return;
            const std::string greeting = greetingFor(getCurrentTime());
            play("welcomeback/" + greeting + ".mp3");
            m_wait = getSoundTime(greeting) + kLinePause;
            startTiming();
            break;
        }
        case ModeRandom:
            if (m_armature) playRandomLine();
            break;
        default:
            break;
    }
}

int TalkManager::randomPoolSize() const {
    return static_cast<int>(std::min(m_keys.size(), static_cast<size_t>(kRandomLines)));
}

void TalkManager::playRandomLine() {
    const int pool = randomPoolSize();
    if (pool == 0) {
        TIN_LOGW(kTag, "no random lines to say");
        return;
    }
    // Draws until an unplayed index comes up. This ends because m_played is emptied before it can
    // cover the whole pool: with 11 lines it is cleared at 10, with 3 lines at 3. A source given
    // to setRandom() therefore has to vary its numbers. The first line of a new cycle may repeat
    // the last one.
    int index = m_between(0, pool - 1);
    while (hasBeenPlay(index)) index = m_between(0, pool - 1);
    m_played.push_back(index);
    // A short table would otherwise run out of lines that were not played.
    if (m_played.size() >= kRandomCycle || m_played.size() >= static_cast<size_t>(pool)) m_played.clear();
    play("random/" + m_keys[index].name + ".mp3");
    m_wait = m_keys[index].time + kLinePause;
    startTiming();
}

void TalkManager::update(float dt) {
    if (!m_timing) return;
    m_elapsed += dt;
    if (m_elapsed <= m_wait) return;
    switch (m_mode) {
        case ModeIntro:
            stepIntro();
            break;
        case ModeWelcomeBack:
            stepWelcomeBack();
            break;
        case ModeRandom:
            if (m_armature) m_armature->switchArmature();
            stopTiming();
            break;
        default:
            break;
    }
}

// Steps 1 to 8 each play a line and wait for its length plus the pause; step 9 finishes. Timing
// stays on throughout, so only the elapsed time is reset. The name has a fixed "0" before the
// step, which suits single digits only.
void TalkManager::stepIntro() {
    m_elapsed = 0.0f;
    if (++m_step == kIntroLines + 1) {
        finish();
        return;
    }
    const std::string line = "sound_intro_0" + std::to_string(m_step);
    play("tutorial/" + line + ".mp3");
    m_wait = getSoundTime(line) + kIntroPause;
}

void TalkManager::stepWelcomeBack() {
    m_elapsed = 0.0f;
    if (++m_step == 2) {
        finish();
        return;
    }
    play("welcomeback/sound_welcomeback.mp3");
    // No pause is added here: step 2 finishes as soon as the line's own length has passed.
    m_wait = getSoundTime("sound_welcomeback");
}

void TalkManager::finish() {
    m_mode = ModeRandom;
    if (m_armature) {
        m_armature->setKeepTalking(false);
        m_armature->switchArmature();
    }
    stopTiming();
}

void TalkManager::startTiming() {
    // A count already running keeps its elapsed time.
    if (m_timing) return;
    m_elapsed = 0.0f;
    m_timing = true;
}

int TalkManager::getCurrentTime() {
    const int hour = (s_clock ? s_clock() : systemLocalTime()).tm_hour;
    if (hour >= 1 && hour <= 12) return 0;
    if (hour >= 13 && hour <= 17) return 1;
    // Takes hours 18 to 23 and also 0, so half past midnight still counts as evening.
    return 2;
}

float TalkManager::getSoundTime(const std::string& name) {
    // When a name occurs twice in the table, the first row wins.
    for (const TalkKey& key : m_keys) {
        if (key.name == name) return key.time;
    }
    TIN_ASSERT(false, "错误的名称");
    TIN_LOGW(kTag, "the talk table has no line \"%s\"; taken as 0 seconds", name.c_str());
    return 0.0f;
}

bool TalkManager::hasBeenPlay(int index) {
    return std::find(m_played.begin(), m_played.end(), index) != m_played.end();
}
