#pragma once
// A check box: a box picture (another one while pressed, others while
// disabled) with a tick drawn over it while selected. A tap that ends on it
// toggles the selection and reports it to the selection callback; the
// touch callback sees the touch phases as for every widget.
// Touch-enabled from creation.
#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

class CheckBox : public Widget {
public:
    using SelectionCallback = std::function<void(CheckBox* sender, bool selected)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& box, const std::string& cross);
    bool init() override;
    bool init(const std::string& box, const std::string& cross);

    // Pictures may be "" (none). False when a given file could not be loaded.
    bool loadTextures(const std::string& box, const std::string& boxSelected, const std::string& cross,
                      const std::string& boxDisabled, const std::string& crossDisabled);
    bool loadTextureBackGround(const std::string& file);
    bool loadTextureBackGroundSelected(const std::string& file);
    bool loadTextureFrontCross(const std::string& file);
    bool loadTextureBackGroundDisabled(const std::string& file);
    bool loadTextureFrontCrossDisabled(const std::string& file);

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void addEventListener(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;

private:
    Picture m_box, m_boxSelected, m_cross, m_boxDisabled, m_crossDisabled;
    bool m_selected = false;
    SelectionCallback m_selectionCallback;
};

}  // namespace tin::ui
