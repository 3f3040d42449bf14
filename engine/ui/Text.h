#pragma once
// A label: UTF-8 text in a TrueType font (see TextRasterizer.h for the
// default font), tinted with the node's colour. Its content size is always
// the size of its text.
#include <string>

#include "engine/ui/TextImage.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_image.getText(); }
    void setFontSize(float size);
    float getFontSize() const { return m_image.getFontSize(); }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return m_image.getFontFile(); }
    void setTextHorizontalAlignment(TextAlign align);
    TextAlign getTextHorizontalAlignment() const { return m_image.getAlignment(); }
    // The tint of the text (the node's colour).
    void setTextColor(const Color3B& color) { setColor(color); }

    // The rasterised text (tests, render checks).
    const TextBitmap& getBitmap() { return m_image.getBitmap(); }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void updateSize();
    TextImage m_image;
};

}  // namespace tin::ui
