#pragma once
// A button: a normal, a pressed and a disabled picture (the pressed and
// disabled ones fall back to the normal one), an optional pressed-zoom
// effect that draws the button larger around its centre while it is
// pressed, and an optional title. Touch-enabled from creation.
#include <memory>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

class TextImage;

class Button : public Widget {
public:
    Button();
    ~Button() override;
    // Pictures may be "" (none).
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // Replaces all three pictures ("" for none). False when a given file
    // could not be loaded (that picture is then absent; logged).
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return m_normal.getFile(); }
    const std::string& getPressedFile() const { return m_pressed.getFile(); }
    const std::string& getDisabledFile() const { return m_disabled.getFile(); }
    Texture2D* getNormalTexture() const { return m_normal.getTexture(); }
    // The picture drawn now.
    Texture2D* getCurrentTexture() const;

    // The pressed-zoom effect (off by default); `zoomScale` 0.1 draws the
    // pressed button 10 % larger.
    void setPressedActionEnabled(bool enabled) { m_pressedZoom = enabled; }
    bool isPressedActionEnabled() const { return m_pressedZoom; }
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }
    // The scale the picture is drawn with now (1, or 1 + zoom while pressed).
    float getDrawnScale() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color) { m_titleColor = color; }
    void setTitleFontName(const std::string& file);

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSizeToNormal();
    TextImage& title();

    Picture m_normal;
    Picture m_pressed;
    Picture m_disabled;
    bool m_pressedZoom = false;
    float m_zoomScale = 0.1f;
    Color3B m_titleColor = Color3B::WHITE;
    std::unique_ptr<TextImage> m_title;
};

}  // namespace tin::ui
