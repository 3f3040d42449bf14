#pragma once
// The cover of the colouring scene while its picture loads: a loading
// picture with three dots that appear one by one every half second and
// vanish together (a 2 s cycle). When the scene reports that loading has
// ended (setVisibleFalse()), the dots give way to a pulsing "tap to start";
// the child's tap empties the layer and starts the character's introduction
// or greeting with the set the scene handed over (setArmature).
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Layer.h"

class ArmatureManager;

namespace tin {
class Action;
class ActionInterval;
class Sprite;
namespace ui {
class ImageView;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace tin

class LoadingLayer : public tin::Layer {
public:
    static constexpr const char* kLayoutFile = "loading.json";

    static LoadingLayer* create();
    bool init() override;

    void setArmature(std::shared_ptr<ArmatureManager> armature) { m_armature = std::move(armature); }
    const std::shared_ptr<ArmatureManager>& getArmature() const { return m_armature; }

    // After `delay` seconds, `sprite` becomes visible.
    tin::ActionInterval* setVisibleTrue(float delay, tin::Sprite* sprite);
    // After `delay` seconds, every dot is hidden.
    tin::ActionInterval* setVisibleFalse(float delay);
    // Loading has ended: the dots stop and the tap-to-start prompt pulses.
    void setVisibleFalse();

    // Loading (dots cycling), then ready (tap to start), then emptied by the tap.
    enum class State { Loading, Ready, Emptied };
    State getState() const { return m_state; }
    const std::vector<tin::Sprite*>& getDots() const { return m_dots; }
    tin::Sprite* getPoint4() const { return m_point4; }
    tin::Sprite* getLoadingSprite() const { return m_loadingSprite; }
    tin::ui::Widget* getRoot() const { return m_root; }
    tin::ui::ImageView* getTapToStart() const { return m_tapToStart; }
    // Called once the child has tapped the layer away.
    void setOnStarted(std::function<void()> callback) { m_onStarted = std::move(callback); }

private:
    void buildDots();
    void onTouch(tin::Node* sender, tin::ui::TouchEventType type);

    std::vector<tin::Sprite*> m_dots;
    tin::Sprite* m_point4 = nullptr;
    tin::Sprite* m_point5 = nullptr;
    tin::Sprite* m_point6 = nullptr;
    tin::Sprite* m_point7 = nullptr;
    tin::Action* m_dotsAction = nullptr;
    tin::Sprite* m_loadingSprite = nullptr;
    tin::ui::ImageView* m_prompt = nullptr;
    tin::ui::Widget* m_root = nullptr;
    tin::ui::ImageView* m_tapToStart = nullptr;
    State m_state = State::Loading;
    std::function<void()> m_onStarted;
    std::shared_ptr<ArmatureManager> m_armature;
};
