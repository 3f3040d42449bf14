#pragma once
// The title screen: the animated title picture and three controls, the logo
// (to the book shelf), the settings button and the more-games button. The
// back key closes an open settings dialog, or else opens the exit dialog
// (once). Once its first frame is drawn, the choose scene's assets load in
// the background.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tin {
class Armature;
enum class MovementEventType;
namespace ui {
class Button;
}
}  // namespace tin

class HomeScene : public tin::Scene {
public:
    static constexpr const char* kLayout = "play.json";
    static constexpr const char* kArmatureFile = "Home.ExportJson";
    // The picture of kArmatureFile's sprite sheet.
    static constexpr const char* kArmatureSheet = "Deco.png";

    // Starts decoding what the first frame shows (the layout's pictures and
    // the animations' sheet) in the background; the scene's own loading
    // takes the decoded pictures over. Needs the search paths, not the GL
    // context: a launch calls it before it makes the context.
    static void decodeAhead();

    static HomeScene* create();
    bool init() override;
    void onEnterTransitionFinished() override;

    // Opened by the shelf's back control (SceneNavigation).
    void beBack() { m_cameBack = true; }

    void onButton(tin::Node* sender, tin::ui::TouchEventType touchType);
    void onMovementEvent(tin::Armature* armature, tin::MovementEventType type, const std::string& id);
    void settingAction();
    void moreAction();

    tin::ui::Button* getLogoButton() const { return m_logoButton; }
    tin::Armature* getLogoArmature() const { return m_logoArmature; }
    bool isLogoReady() const { return m_logoReady; }

private:
    void addTitleAnimations(tin::Node* root);
    void preloadShelfAfterFirstFrame();
    void listenForBackKey();
    void onBackKey();

    tin::ui::Button* m_logoButton = nullptr;
    tin::Armature* m_logoArmature = nullptr;
    bool m_logoReady = false;
    bool m_cameBack = false;
};
