#pragma once
// A question only a grown-up answers, asked before the game sends the child
// out of itself or lets it reach a person (store pages, mail, web pages,
// sending a picture), before the settings, before the gate is turned off and
// before a saved picture is deleted.
//
// The gate writes three digits as words ("seven, two, five") and deals the
// ten digit keys to the keypad's places in a new order; the grown-up taps
// the three digits in turn. Nothing on screen shows the answer to a child
// who cannot read: the keys show digits, the question shows words, and the
// three dots under the question only count the taps. A wrong answer asks a
// new question with the keys dealt again; the third wrong answer closes the
// gate, and for a while (a minute, twice as long after each such closing,
// at most half an hour, for as long as the game runs) the gate opens only to
// show a sand-timer: a child who mashes the keys gets a few tries an hour,
// each with one chance in 720.
//
// Passing runs the waiting action once and closes the gate; the close
// control and the back key close it and run nothing. While open the gate
// takes every touch. The settings store key "key_parental_gate" (true when
// absent) turns the gate off: the action then runs at once.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

namespace tin {
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace tin

class ParentalGate : public tin::Layer {
public:
    static constexpr const char* kName = "parentalGate";
    static constexpr const char* kLayout = "gate.json";
    static constexpr const char* kEnabledKey = "key_parental_gate";
    static constexpr const char* kVoice = "interactive/sound_askgrownup.mp3";
    static constexpr int kDigits = 3;
    static constexpr int kKeys = 10;
    static constexpr int kTries = 3;
    // The first wait after a gate closed on its third wrong answer, and the
    // longest; each such closing doubles the next wait.
    static constexpr double kFirstWaitSeconds = 60.0;
    static constexpr double kLongestWaitSeconds = 30.0 * 60.0;
    // Over everything a screen or dialog holds.
    static constexpr int kZOrder = 100;

    static bool isEnabled();
    static void setEnabled(bool on);

    // Runs `pass` once a grown-up has passed the gate shown over `parent`, or
    // at once when the gate is off (then null is returned); `closed` runs
    // when the gate closes without being passed. An open gate of `parent` is
    // not opened twice.
    static ParentalGate* ask(tin::Node* parent, std::function<void()> pass,
                             std::function<void()> closed = nullptr);

    static ParentalGate* create(std::function<void()> pass, std::function<void()> closed = nullptr);
    virtual bool init(std::function<void()> pass, std::function<void()> closed);

    // Closes the gate without passing (the close control, the back key).
    void close();

    // The digits asked now, in the order they are to be tapped (what the
    // question's words say).
    const std::vector<int>& getQuestion() const { return m_question; }
    // The question in words, as the gate writes it.
    static std::string questionText(const std::vector<int>& digits);
    int getWrongAnswers() const { return m_wrong; }
    int getDigitsTapped() const { return static_cast<int>(m_tapped.size()); }
    // The gate waits out an earlier run of wrong answers: no keys.
    bool isWaiting() const { return m_waiting; }
    // Seconds of game time before the keys come back (0 when they are there).
    static double secondsToWait();
    // Forgets the waits of earlier gates (a new run of the game).
    static void forgetWrongAnswers();

private:
    void askQuestion();
    void dealKeys();
    void keyTapped(int digit);
    void wrongAnswer();
    void showWaiting();
    void showTapped();
    void passed();

    std::function<void()> m_pass;
    std::function<void()> m_closed;
    tin::ui::Widget* m_root = nullptr;
    tin::ui::Text* m_questionText = nullptr;
    tin::ui::ImageView* m_slots[kDigits] = {nullptr, nullptr, nullptr};
    tin::ui::Button* m_keys[kKeys] = {};
    std::vector<tin::Vec2> m_places;  // where keys can be, as the layout has them
    std::mt19937 m_random;
    std::vector<int> m_question;
    std::vector<int> m_tapped;
    int m_wrong = 0;
    bool m_waiting = false;
};
