// The page turn of the page browser. A copy of the turning page, anchored on
// the spine, folds away until it is seen edge-on; then the real sheets take
// the new page (hidden under the copies), the copy goes, and a copy of the
// other half of the new spread unfolds from edge-on to flat over the copy of
// the old half, which goes when it lies flat.
#include "Scene/PictureLayer.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Button.h"

namespace {

// The copies are pictures only: their sheets must not take the taps the
// real ones are kept from.
void stopTouches(tin::Node* node) {
    if (auto* widget = dynamic_cast<tin::ui::Widget*>(node)) widget->setTouchEnabled(false);
    for (tin::Node* child : node->getChildren()) stopTouches(child);
}

// Re-anchors `page` at `anchorX` (0 its left edge, 1 its right edge) without
// moving it.
void anchorOnSpine(tin::Node* page, float anchorX) {
    const float width = page->getContentSize().width * page->getScaleX();
    const float moved = (anchorX - page->getAnchorPoint().x) * width;
    page->setAnchorPoint(tin::Vec2(anchorX, 0.5f));
    page->setPositionX(page->getPositionX() + moved);
}

}  // namespace

tin::ui::Widget* PictureLayer::copyOfPage(const char* name) {
    tin::ui::Widget* page = tin::ui::seekWidgetByName(m_bookWidget, name);
    tin::ui::Widget* copy = page ? page->clone() : nullptr;
    if (copy) stopTouches(copy);
    return copy;
}

void PictureLayer::turnPageAction(const std::string& direction) {
    const bool previous = direction == kPreviousPage;
    m_bookWidget = tin::ui::seekWidgetByName(m_uiRoot, "book ");
    tin::ui::Widget* turning = m_bookWidget ? copyOfPage(previous ? "left" : "right") : nullptr;
    tin::ui::Widget* still = m_bookWidget ? copyOfPage(previous ? "right" : "left") : nullptr;
    if (!turning || !still) {
        // Nothing to animate: the page changes at once.
        loadIofo(m_currentPage * kPerPage - 3, kPerPage);
        setTouchEnable(true);
        return;
    }
    (previous ? m_leftCopy : m_rightCopy) = turning;
    (previous ? m_rightCopy : m_leftCopy) = still;
    anchorOnSpine(turning, previous ? 1.0f : 0.0f);
    m_bookWidget->addChild(turning, 10);
    m_bookWidget->addChild(still, 1);
    turning->runAction(tin::Sequence::create(
        {tin::OrbitCamera::create(kFoldSeconds, 0.3f, 0, 0, previous ? -90.0f : 90.0f, 0, 0),
         tin::CallFunc::create([this] { loadIofo(m_currentPage * kPerPage - 3, kPerPage); }),
         tin::CallFunc::create([this, previous, turning] {
             unfoldOtherHalf(previous, turning->getPosition());
             (previous ? m_leftCopy : m_rightCopy) = nullptr;
             turning->removeFromParent();
         })}));
}

void PictureLayer::unfoldOtherHalf(bool previous, const tin::Vec2& spine) {
    tin::ui::Widget* unfolding = copyOfPage(previous ? "right" : "left");
    if (!unfolding) {
        tin::ui::Widget*& old = previous ? m_rightCopy : m_leftCopy;
        if (old) old->removeFromParent();
        old = nullptr;
        setTouchEnable(true);
        return;
    }
    unfolding->setAnchorPoint(tin::Vec2(previous ? 0.0f : 1.0f, 0.5f));
    unfolding->setPosition(spine);
    m_bookWidget->addChild(unfolding, 10);
    unfolding->runAction(
        tin::Sequence::create(tin::OrbitCamera::create(kUnfoldSeconds, 0.3f, 0, 270, 90, 0, 0),
                              tin::CallFunc::create([this, previous, unfolding] {
                                  tin::ui::Widget*& old = previous ? m_rightCopy : m_leftCopy;
                                  if (old) old->removeFromParent();
                                  old = nullptr;
                                  unfolding->removeFromParent();
                                  setTouchEnable(true);
                              })));
}
