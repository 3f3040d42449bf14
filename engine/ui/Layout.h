#pragma once
// A panel: a rectangle that groups widgets, with an optional solid colour
// and background picture (stretched to its size), optional clipping of its
// children to its rectangle (drawing and touches), and absolute or relative
// placement of its children. Anchor point (0, 0).
//
// Relative placement: children that carry a RelativeLayoutParameter are
// put against the panel's edges as the parameter says, at once whenever the
// panel or such a child changes size, the child is added, or its parameter
// is set; the others keep their position.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

class Layout : public Widget {
public:
    enum class Type { Absolute, Relative };

    static Layout* create();
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return m_layoutType; }
    // Places the relative children now (done automatically, see above).
    void doLayout();

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }

    // "" removes the picture; false (logged) when the file cannot be loaded.
    // A panel without a size takes the picture's size.
    bool setBackGroundImage(const std::string& file);
    const std::string& getBackGroundImageFile() const { return m_background.getFile(); }
    Texture2D* getBackGroundImageTexture() const { return m_background.getTexture(); }
    // A solid colour under the picture.
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorEnabled(bool enabled) { m_colorEnabled = enabled; }
    bool isBackGroundColorEnabled() const { return m_colorEnabled; }
    const Color3B& getBackGroundColor() const { return m_backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return m_backgroundOpacity; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;

    void visit(Renderer* renderer, const Mat4& parentTransform) override;
    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onChildLayoutChanged(Widget* child) override;
    void onContentSizeChanged() override;
    bool clipsChildren() const override { return m_clipping; }

private:
    Type m_layoutType = Type::Absolute;
    bool m_clipping = false;
    bool m_colorEnabled = false;
    bool m_inLayout = false;
    Color3B m_backgroundColor = Color3B::WHITE;
    uint8_t m_backgroundOpacity = 255;
    Picture m_background;
};

// The name layout files use.
using Panel = Layout;

}  // namespace tin::ui
