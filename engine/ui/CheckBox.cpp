/*
 * Draws a two-state widget as a box picture with an optional tick over it, and flips the state
 * when releaseUpEvent() runs. Of the five pictures, the plain box is the one that can give the
 * widget its size. draw() chooses pictures afresh from the enabled, highlighted and selected
 * states, so the setters just store values.
 */
#include "engine/ui/CheckBox.h"

namespace tin::ui {

CheckBox* CheckBox::create() {
    return createAndInit<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& box, const std::string& cross) {
    return createAndInit<CheckBox>(box, cross);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& box, const std::string& cross) {
    if (!init()) return false;
    // The result is dropped on purpose of creation: a box whose picture fails to load is still
    // created.
    loadTextures(box, "", cross, "", "");
    return true;
}

bool CheckBox::loadTextures(const std::string& box, const std::string& boxSelected, const std::string& cross,
                            const std::string& boxDisabled, const std::string& crossDisabled) {
    bool ok = loadTextureBackGround(box);
    // The load stands left of &&, so an earlier failure does not skip it; `ok` just remembers that
    // one failed.
    ok = loadTextureBackGroundSelected(boxSelected) && ok;
    ok = loadTextureFrontCross(cross) && ok;
    ok = loadTextureBackGroundDisabled(boxDisabled) && ok;
    return loadTextureFrontCrossDisabled(crossDisabled) && ok;
}

bool CheckBox::loadTextureBackGround(const std::string& file) {
    bool ok = m_box.load(file);
    if (isSizeFromPicture()) setContentSizeFromPicture(m_box.getSize());
    return ok;
}

bool CheckBox::loadTextureBackGroundSelected(const std::string& file) {
    return m_boxSelected.load(file);
}

bool CheckBox::loadTextureFrontCross(const std::string& file) {
    return m_cross.load(file);
}

bool CheckBox::loadTextureBackGroundDisabled(const std::string& file) {
    return m_boxDisabled.load(file);
}

bool CheckBox::loadTextureFrontCrossDisabled(const std::string& file) {
    return m_crossDisabled.load(file);
}

void CheckBox::releaseUpEvent() {
    // Keeps the box alive if a handler drops the last other reference, since members are still
    // read after the base call.
    RefPtr<CheckBox> guard(this);
    // Flipped before the base handler, so whatever that runs already sees the new state.
    m_selected = !m_selected;
    Widget::releaseUpEvent();
    if (m_selectionCallback) {
        // Runs a copy, so a callback that replaces itself through addEventListener() does not
        // destroy the function being executed.
        SelectionCallback callback = m_selectionCallback;
        callback(this, m_selected);
    }
}

void CheckBox::draw(Renderer* renderer, const Mat4& transform) {
    Rect rect(Vec2::ZERO, getContentSize());
    const Picture* box = &m_box;
    // A disabled box without a disabled picture falls through to the pressed test, then to the
    // plain box.
    if (!isEnabled() && !m_boxDisabled.empty()) {
        box = &m_boxDisabled;
    } else if (isHighlighted() && !m_boxSelected.empty()) {
        box = &m_boxSelected;
    }
    box->draw(renderer, transform, rect, getDisplayedColor(), getDisplayedOpacity());
    if (!m_selected) return;
    const Picture* cross = !isEnabled() && !m_crossDisabled.empty() ? &m_crossDisabled : &m_cross;
    cross->draw(renderer, transform, rect, getDisplayedColor(), getDisplayedOpacity());
}

Widget* CheckBox::createCloneInstance() const {
    return CheckBox::create();
}

void CheckBox::copySpecialProperties(const Widget* model) {
    auto* box = dynamic_cast<const CheckBox*>(model);
    if (!box) return;
    m_box = box->m_box;
    m_boxSelected = box->m_boxSelected;
    m_cross = box->m_cross;
    m_boxDisabled = box->m_boxDisabled;
    m_crossDisabled = box->m_crossDisabled;
    m_selected = box->m_selected;
    // The clone shares whatever the callback captured, but passes itself as the sender.
    m_selectionCallback = box->m_selectionCallback;
}

}  // namespace tin::ui
