/*
 * Carries a built scene over to a new window size. refitToWindow notes the old size, lets
 * fitWindow set up the new design area, then sends the running and the next scene through
 * refitScene. From there refitNode and refitChildren call each other down the tree, and a
 * RefitsItself object takes over its own branch. The same old size, new size and shift are passed
 * all the way down.
 */
#include "Scene/SceneRefit.h"

#include "AppLauncher.h"
#include "Model/TNUtils.h"
#include "Scene/PortraitNotice.h"
#include "Scene/SceneLayout.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

bool s_portrait = false;

// Half a unit of tolerance keeps float rounding in the fitted sizes from counting as a change.
bool sameSize(const tin::Size& a, const tin::Size& b) {
    return std::abs(a.width - b.width) < 0.5f && std::abs(a.height - b.height) < 0.5f;
}

// A layer or a backdrop laid over the whole window from its lower-left corner.
bool coversWindow(const tin::Node* node, const tin::Size& window) {
    // The size to compare with is the window before the change, since the node has not been
    // resized yet.
    if (!sameSize(node->getContentSize(), window)) return false;
    if (node->getScaleX() != 1.0f || node->getScaleY() != 1.0f || node->getRotation() != 0.0f) return false;
    const tin::Vec2 corner =
        node->getPosition() -
        (node->isIgnoreAnchorPointForPosition() ? tin::Vec2() : node->getAnchorPointInPoints());
    return std::abs(corner.x) < 0.5f && std::abs(corner.y) < 0.5f;
}

// Placed by its parent, a relative layout, against the parent's edges.
bool placedByParent(const tin::Node* node) {
    const auto* widget = dynamic_cast<const tin::ui::Widget*>(node);
    if (!widget || !widget->getLayoutParameter()) return false;
    return dynamic_cast<const tin::ui::RelativeLayoutParameter*>(widget->getLayoutParameter()) != nullptr;
}

}  // namespace

void refitNode(tin::Node* node, const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) {
    // The order of the tests matters. The parent's placement wins even over RefitsItself, because
    // a shift here would compete with it. The layout rule comes before coversWindow, because a
    // FromLowerLeft root fills the window too and its children would otherwise be shifted away
    // from the lower-left corner.
    if (placedByParent(node)) return;
    if (auto* own = dynamic_cast<RefitsItself*>(node)) {
        own->refitWindow(before, after, shift);
        return;
    }
    auto* widget = dynamic_cast<tin::ui::Widget*>(node);
    if (widget && layoutFitOf(widget)) {
        refitLayout(widget, shift);
    } else if (coversWindow(node, before)) {
        node->setContentSize(after);
        refitChildren(node, before, after, shift);
    } else {
        node->setPosition(node->getPosition() + shift);
    }
}

void refitChildren(tin::Node* parent, const tin::Size& before, const tin::Size& after,
                   const tin::Vec2& shift) {
    // Refitting may re-place siblings (a relative layout taking a new size).
    const std::vector<tin::Node*> children = parent->getChildren();
    for (tin::Node* child : children) refitNode(child, before, after, shift);
}

void refitScene(tin::Node* scene, const tin::Size& before) {
    if (!scene) return;
    const tin::Size after = quickWinSize();
    if (sameSize(before, after)) return;
    // Half the growth, because the design area stays centred: 960 x 640 to 1138 x 640 gives (89,
    // 0), and to 960 x 720 gives (0, 40).
    const tin::Vec2 shift((after.width - before.width) / 2, (after.height - before.height) / 2);
    TIN_LOGI("layout", "the scene is fitted again: %gx%g -> %gx%g", before.width, before.height, after.width,
             after.height);
    // The scene has its new size before its own refitWindow runs or its children are visited.
    scene->setContentSize(after);
    if (auto* own = dynamic_cast<RefitsItself*>(scene)) {
        own->refitWindow(before, after, shift);
    } else {
        refitChildren(scene, before, after, shift);
    }
}

void fitWindow(const tin::Size& frame) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes. The
    // previous fit and s_portrait then stay as they were.
    if (!(frame.width > 0 && frame.height > 0)) {
        TIN_LOGE("layout", "a window of %gx%g pixels cannot be fitted", frame.width, frame.height);
        return;
    }
    // A frame of 1080 x 1920 is portrait and is fitted as 1920 x 1080; a square one counts as
    // landscape.
    s_portrait = frame.height > frame.width;
    // Upright, the game keeps the landscape layout of the same screen turned;
    // the show-all policy letterboxes it.
    const tin::Size landscape = s_portrait ? tin::Size(frame.height, frame.width) : frame;
    namespaceQV::QVVisibleRect::setupVisibleRect(
        landscape, tin::Size(AppLauncher::kDesignWidth, AppLauncher::kDesignHeight));
    Utils::getInstance()->setupScreenCoordinate();
    showPortraitNotice(s_portrait);
}

bool isWindowPortrait() {
    return s_portrait;
}

void refitToWindow() {
    tin::Director* director = tin::Director::getInstance();
    // Has to be read before fitWindow, which changes the window's design size. When a screen is
    // merely turned, both sizes come out the same, so refitScene returns early and only the notice
    // changes.
    const tin::Size before = quickWinSize();
    fitWindow(director->getFrameSize());
    refitScene(director->getRunningScene(), before);
    // There may be no next scene; refitScene ignores null.
    refitScene(director->getNextScene(), before);
}

void listenForWindowResizes() {
    tin::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        tin::Director::EVENT_WINDOW_RESIZED, [](tin::EventCustom*) { refitToWindow(); });
}
