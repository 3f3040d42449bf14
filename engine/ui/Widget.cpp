/*
 * Implements the life cycle, layout notices, cloning and name lookup of widgets. A change of
 * content size or layout parameter is reported to the parent widget through
 * onChildLayoutChanged(), which does nothing in this base class. clone() builds an instance of the
 * right class, then copies common properties, class-specific ones and children, in that order.
 * Subclasses take part by overriding createCloneInstance() and copySpecialProperties().
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutParameter.h"

namespace tin::ui {

Widget::Widget() = default;

Widget::~Widget() {
    unregisterTouchListener();
    if (m_layoutParameter) m_layoutParameter->release();
}

Widget* Widget::create() {
    return createAndInit<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// --- layout -------------------------------------------------------------------

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == m_layoutParameter) return;
    // Retained before the old one is released, in case the old parameter holds the last reference
    // to the new one.
    if (parameter) parameter->retain();
    if (m_layoutParameter) m_layoutParameter->release();
    m_layoutParameter = parameter;
    notifyParentLayout();
}

void Widget::setSizeFromPicture(bool fromPicture) {
    // Only records the choice; the current size stays as it is.
    m_sizeFromPicture = fromPicture;
}

void Widget::setContentSize(const Size& size) {
    m_sizeFromPicture = false;
    Node::setContentSize(size);
}

void Widget::setContentSizeFromPicture(const Size& size) {
    Node::setContentSize(size);
}

void Widget::onContentSizeChanged() {
    notifyParentLayout();
}

void Widget::notifyParentLayout() {
    if (auto* parent = dynamic_cast<Widget*>(getParent())) parent->onChildLayoutChanged(this);
}

void Widget::onChildLayoutChanged(Widget*) {}

// --- copies -------------------------------------------------------------------

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    // Runs after the common properties, so a subclass can replace what they set, as Text does with
    // its size.
    copy->copySpecialProperties(this);
    copy->copyClonedChildren(this);
    return copy;
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    // The qualified call bypasses setContentSize() overrides, and the flag is copied separately on
    // the next line.
    Node::setContentSize(model->getContentSize());
    m_sizeFromPicture = model->m_sizeFromPicture;
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setUserData(model->getUserData());
    // Assigned directly, so a subclass's setEnabled() does not run here. Highlight and
    // active-touch state are not copied.
    m_enabled = model->m_enabled;
    m_propagateTouches = model->m_propagateTouches;
    setSwallowTouches(model->m_swallowTouches);
    setTouchEnabled(model->m_touchEnabled);
    m_touchCallback = model->m_touchCallback;
    // The copy gets its own parameter, so later changes to it leave the model's placement alone.
    setLayoutParameter(model->m_layoutParameter ? model->m_layoutParameter->clone() : nullptr);
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        // Other nodes are skipped together with any widgets below them.
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder());
        }
    }
}

// --- lookup -------------------------------------------------------------------

Widget* seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) {
            // A plain node with this name is not a match, but the search still goes on below it.
            if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
        }
        // A whole subtree is searched before the next sibling, so a deep match under the first
        // child wins over a direct second child of the same name.
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace tin::ui
