#pragma once
// A question only a grown-up answers, asked before the game sends the child
// out of itself or lets it reach a person (store pages, mail, web pages,
// sending a picture) and before the settings. It needs no reading: two hand
// buttons far apart are held together, by exactly two fingers, for three
// seconds, while three stars light one a second. A finger that lifts or
// slides off, or a third finger, puts the stars out and starts again. A
// child's taps and drags, one finger at a time, never get there; a grown-up
// holding the device with both thumbs does in three seconds.
//
// Passing runs the waiting action once and closes the gate; the close
// control and the back key close it and run nothing. While open the gate
// takes every touch. The settings store key "key_parental_gate" (true when
// absent) turns the gate off: the action then runs at once.
#include <functional>
#include <map>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

namespace tin {
class Touch;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace tin

class ParentalGate : public tin::Layer {
public:
    static constexpr const char* kName = "parentalGate";
    static constexpr const char* kLayout = "gate.json";
    static constexpr const char* kEnabledKey = "key_parental_gate";
    static constexpr const char* kVoice = "interactive/sound_askgrownup.mp3";
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kLamps = 3;
    // Over everything a screen or dialog holds.
    static constexpr int kZOrder = 100;

    static bool isEnabled();
    static void setEnabled(bool on);

    // Runs `pass` once a grown-up has passed the gate shown over `parent`, or
    // at once when the gate is off (then null is returned). An open gate of
    // `parent` is not opened twice.
    static ParentalGate* ask(tin::Node* parent, std::function<void()> pass);

    static ParentalGate* create(std::function<void()> pass);
    virtual bool init(std::function<void()> pass);
    void update(float dt) override;

    // Closes the gate without passing (the close control, the back key).
    void close();
    bool isHolding() const { return m_holding; }
    float getHeldSeconds() const { return m_held; }
    int getLitLamps() const;

private:
    void listenForFingers();
    void fingersChanged();
    void showHold();
    void passed();

    std::function<void()> m_pass;
    tin::ui::Widget* m_root = nullptr;
    tin::ui::ImageView* m_holds[2] = {nullptr, nullptr};
    tin::ui::ImageView* m_lamps[kLamps] = {nullptr, nullptr, nullptr};
    std::map<int, tin::Vec2> m_fingers;  // touch id -> where it is (world)
    bool m_pressed[2] = {false, false};  // what the hand buttons show
    int m_shownLamps = 0;
    bool m_holding = false;
    float m_held = 0.0f;
};
