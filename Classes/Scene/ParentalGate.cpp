/*
 * Builds a keypad over a parent node, deals a random question and runs one of two callbacks when
 * it goes away. Taps gather in m_tapped until there are as many as the question has digits, and
 * only then are they compared; a match leads to passed(), a mismatch to a fresh question or, after
 * the last try, to close(). The wait after too many mistakes is kept in file-level variables, so
 * it outlives the gate that caused it and meets the next one in init().
 */
#include "Scene/ParentalGate.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kSlot = "gate/slot.png";
const char* const kSlotTapped = "gate/slot-on.png";
const char* const kWrongSound = "sfx/sfx_reset.mp3";
const char* const kWaitText = "Too many wrong answers. Please try again later.";

const char* const kWords[ParentalGate::kKeys] = {"zero", "one", "two",   "three", "four",
                                                 "five", "six", "seven", "eight", "nine"};

// The waits of this run of the game, on its clock.
double s_waitUntil = 0.0;
// Length of the next wait, not of the running one; wrongAnswer() doubles it after use.
double s_nextWait = ParentalGate::kFirstWaitSeconds;

double now() {
    return tin::SceneServices::getInstance()->getTotalTime();
}

// A Fisher-Yates shuffle by our own arithmetic: std::shuffle's spreading of
// the engine's values differs between standard libraries, and a scripted
// session must deal the same keys in the browser as on the desktop.
template <typename T>
void shuffle(std::vector<T>& items, std::mt19937& random) {
    // Walks down from the end: with ten items the first swap picks j from 0 to 9 for place 9, the
    // next from 0 to 8 for place 8. An item may be swapped with itself, which must stay possible
    // for every order to come up.
    for (size_t i = items.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(random() % i);
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace

bool ParentalGate::isEnabled() {
    return tin::Settings::getInstance()->getBoolForKey(kEnabledKey, true);
}

void ParentalGate::setEnabled(bool on) {
    tin::Settings::getInstance()->setBoolForKey(kEnabledKey, on);
    tin::Settings::getInstance()->flush();
}

double ParentalGate::secondsToWait() {
    return std::max(0.0, s_waitUntil - now());
}

void ParentalGate::forgetWrongAnswers() {
    s_waitUntil = 0.0;
    s_nextWait = kFirstWaitSeconds;
}

std::string ParentalGate::questionText(const std::vector<int>& digits) {
    std::string words;
    // {7, 2, 5} gives "Grown-ups: tap seven, two, five". Each digit indexes kWords directly, so it
    // has to lie between 0 and 9.
    for (int d : digits) {
        if (!words.empty()) words += ", ";
        words += kWords[d];
    }
    return "Grown-ups: tap " + words;
}

ParentalGate* ParentalGate::ask(tin::Node* parent, std::function<void()> pass, std::function<void()> closed) {
    if (!isEnabled()) {
        if (pass) pass();
        return nullptr;
    }
    // Null comes back here too, but without running the action, so a null result alone does not
    // mean the gate was off.
    if (!parent) return nullptr;
    // The gate already open keeps its own callbacks; the ones passed in now are dropped.
    if (auto* open = dynamic_cast<ParentalGate*>(parent->getChildByName(kName))) return open;
    ParentalGate* gate = create(std::move(pass), std::move(closed));
    if (gate) parent->addChild(gate, kZOrder);
    return gate;
}

ParentalGate* ParentalGate::create(std::function<void()> pass, std::function<void()> closed) {
    return tin::createAndInit<ParentalGate>(std::move(pass), std::move(closed));
}

bool ParentalGate::init(std::function<void()> pass, std::function<void()> closed) {
    if (!Layer::init()) return false;
    setName(kName);
    m_pass = std::move(pass);
    m_closed = std::move(closed);
    // Scripted sessions ask the same questions on every runner, whatever
    // else drew from the shared sequence before.
    constexpr uint32_t kGateStream = 0x67617465;  // "gate"
    m_random.seed(tin::randomSeedValueFor(kGateStream));
    m_root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!m_root) return false;
    m_questionText = tin::ui::seekWidget<tin::ui::Text>(m_root, "question");
    for (int i = 0; i < kDigits; ++i)
        m_slots[i] = tin::ui::seekWidget<tin::ui::ImageView>(m_root, "slot-" + std::to_string(i + 1));
    for (int d = 0; d < kKeys; ++d) {
        m_keys[d] = quickButton("key-" + std::to_string(d), m_root,
                                [this, d](tin::Node*, tin::ui::TouchEventType type) {
                                    if (type == tin::ui::TouchEventType::Ended) keyTapped(d);
                                });
        // Checked for each key, since a gate lacking one digit could ask a question nobody can
        // answer. The slots may be missing: they only show progress.
        if (!m_keys[d] || !m_questionText) {
            TIN_LOGE("gate", "%s has no question or no key-%d: no gate", kLayout, d);
            return false;
        }
        // Recorded before the first deal, while the keys still stand where the layout put them.
        m_places.push_back(m_keys[d]->getPosition());
    }
    quickButton("close", m_root, [this](tin::Node*, tin::ui::TouchEventType type) {
        if (type != tin::ui::TouchEventType::Ended) return;
        AudioHelper::getInstance()->playDefaultSound();
        close();
    });
    // Every touch the keys and the close control leave stops here.
    auto* swallow = tin::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](tin::Touch*, tin::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    listenForBackKey(this, [this] { close(); });
    // Decided once, at opening: a gate that opened waiting shows no keys until it is closed and
    // opened again after the wait.
    if (secondsToWait() > 0) {
        showWaiting();
    } else {
        askQuestion();
    }
    AudioHelper::getInstance()->playSound(kVoice, false);
    return true;
}

void ParentalGate::askQuestion() {
    // Taking the front of a shuffled 0 to 9 gives three different digits, so there are 10 x 9 x 8
    // = 720 possible questions.
    std::vector<int> digits(kKeys);
    std::iota(digits.begin(), digits.end(), 0);
    shuffle(digits, m_random);
    m_question.assign(digits.begin(), digits.begin() + kDigits);
    m_tapped.clear();
    m_questionText->setString(questionText(m_question));
    dealKeys();
    showTapped();
}

// A new place for every key: what a child copies from one question (where
// the adult's fingers went) is of no use at the next.
void ParentalGate::dealKeys() {
    std::vector<size_t> order(m_places.size());
    std::iota(order.begin(), order.end(), 0);
    shuffle(order, m_random);
    // order is a permutation of the places, so no two keys land on the same one.
    for (int d = 0; d < kKeys; ++d) m_keys[d]->setPosition(m_places[order[static_cast<size_t>(d)]]);
}

void ParentalGate::showTapped() {
    for (int i = 0; i < kDigits; ++i) {
        if (m_slots[i]) m_slots[i]->loadTexture(i < getDigitsTapped() ? kSlotTapped : kSlot);
    }
}

void ParentalGate::showWaiting() {
    m_waiting = true;
    // An empty question also makes keyTapped() ignore taps.
    m_question.clear();
    m_questionText->setString(kWaitText);
    for (tin::ui::Button* key : m_keys) key->setVisible(false);
    for (tin::ui::ImageView* slot : m_slots)
        if (slot) slot->setVisible(false);
    if (tin::ui::Widget* wait = tin::ui::seekWidgetByName(m_root, "wait")) wait->setVisible(true);
    TIN_LOGI("gate", "waiting %.0f s more after wrong answers", secondsToWait());
}

void ParentalGate::keyTapped(int digit) {
    if (m_waiting || m_question.empty()) return;
    AudioHelper::getInstance()->playSound("sfx/sfx_pop.mp3", false);
    m_tapped.push_back(digit);
    showTapped();
    if (getDigitsTapped() < kDigits) return;
    // Compared only after the last tap, so a wrong first digit gives no hint by itself. The order
    // counts: 2, 7, 5 does not answer 7, 2, 5.
    if (m_tapped == m_question) {
        passed();
    } else {
        wrongAnswer();
    }
}

void ParentalGate::wrongAnswer() {
    ++m_wrong;
    AudioHelper::getInstance()->playSound(kWrongSound, false);
    if (m_wrong < kTries) {
        TIN_LOGI("gate", "wrong answer %d of %d", m_wrong, kTries);
        askQuestion();
        return;
    }
    // Successive waits are 60, 120, 240, 480 and 960 seconds, then 1800, where the cap cuts 1920.
    // The deadline is set before the doubling, so this closing uses the old value.
    s_waitUntil = now() + s_nextWait;
    TIN_LOGI("gate", "closed after %d wrong answers: it waits %.0f s", m_wrong, s_nextWait);
    s_nextWait = std::min(kLongestWaitSeconds, s_nextWait * 2);
    close();
}

void ParentalGate::passed() {
    TIN_LOGI("gate", "passed");
    // The action is moved out of the member and called last, when the gate has already left its
    // parent, so it can open another screen or gate. Clearing m_closed keeps the "closed without
    // passing" callback from running as well.
    std::function<void()> pass = std::move(m_pass);
    m_pass = nullptr;
    m_closed = nullptr;
    // Leaving the parent may drop the last reference; this one keeps the object alive until the
    // function returns.
    tin::RefPtr<ParentalGate> keep(this);
    removeFromParentAndCleanup(true);
    AudioHelper::getInstance()->playSound("sfx/sfx_select.mp3", false);
    if (pass) pass();
}

void ParentalGate::close() {
    TIN_LOGI("gate", "closed");
    m_pass = nullptr;
    // Same order as in passed(): take the callback, leave the parent, then call it. wrongAnswer()
    // ends here too, so the caller hears of a failed gate just as of a cancelled one.
    std::function<void()> closed = std::move(m_closed);
    m_closed = nullptr;
    tin::RefPtr<ParentalGate> keep(this);
    removeFromParentAndCleanup(true);
    if (closed) closed();
}
