/*
 * Groups child widgets, placing them, clipping them and drawing a background beneath them. Adding
 * a child, a child's layout change, a new panel size or a new layout type leads to doLayout(),
 * which moves just the children carrying a relative parameter. With clipping on, visit() queues a
 * clip push and pop around the drawing of the whole subtree.
 */
#include "engine/ui/Layout.h"

#include "engine/renderer/Renderer.h"
#include "engine/ui/ClipStack.h"
#include "engine/ui/LayoutParameter.h"

namespace tin::ui {

Layout* Layout::create() {
    return createAndInit<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setLayoutType(Type type) {
    m_layoutType = type;
    doLayout();
}

void Layout::doLayout() {
    if (m_layoutType != Type::Relative || m_inLayout) return;
    // Stops a nested pass if moving a child reports a layout change back to this panel.
    m_inLayout = true;
    const Size& size = getContentSize();
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget || !widget->getLayoutParameter()) continue;
        auto* relative = dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
        if (!relative) continue;
        // Uses the size as drawn: a child 100 wide at scale 0.5 takes up 50.
        Size box(widget->getContentSize().width * widget->getScaleX(),
                 widget->getContentSize().height * widget->getScaleY());
        Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : widget->getAnchorPoint();
        widget->setPosition(relativePosition(relative->getAlign(), relative->getMargin(), size, box, anchor,
                                             widget->getPosition()));
    }
    m_inLayout = false;
}

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    doLayout();
}

void Layout::onChildLayoutChanged(Widget*) {
    doLayout();
}

void Layout::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    doLayout();
}

bool Layout::setBackGroundImage(const std::string& file) {
    bool ok = m_background.load(file);
    // A panel that already has a size keeps it, so a later picture of another size is stretched
    // instead.
    if (!m_background.empty() && getContentSize() == Size::ZERO)
        setContentSizeFromPicture(m_background.getSize());
    return ok;
}

void Layout::setBackGroundColor(const Color3B& color) {
    m_backgroundColor = color;
    // Setting a colour also switches it on, so a call to disable it has to come afterwards.
    m_colorEnabled = true;
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    // The clip needs this node's own transform, while Widget::visit() takes the parent's.
    Mat4 transform = parentTransform * getNodeToParentTransform();
    clip::queuePush(renderer, renderer->getProjection() * transform, getContentSize());
    Widget::visit(renderer, parentTransform);
    clip::queuePop(renderer);
}

void Layout::draw(Renderer* renderer, const Mat4& transform) {
    Rect rect(Vec2::ZERO, getContentSize());
    uint8_t opacity = getDisplayedOpacity();
    if (m_colorEnabled) {
        drawSolidRect(renderer, transform, rect, m_backgroundColor,
                      static_cast<uint8_t>(m_backgroundOpacity * opacity / 255));
    }
    m_background.draw(renderer, transform, rect, getDisplayedColor(), opacity);
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    auto* layout = dynamic_cast<const Layout*>(model);
    if (!layout) return;
    m_background = layout->m_background;
    m_colorEnabled = layout->m_colorEnabled;
    m_backgroundColor = layout->m_backgroundColor;
    m_backgroundOpacity = layout->m_backgroundOpacity;
    m_clipping = layout->m_clipping;
    // Assigned directly, so copying starts no placement pass.
    m_layoutType = layout->m_layoutType;
}

}  // namespace tin::ui
