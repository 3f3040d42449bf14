/*
 * Shows a TextImage as a widget whose setters go through updateSize(), which rasterises changed
 * text at once and hands the resulting size to the parent class.
 */
#include "engine/ui/Text.h"

namespace tin::ui {

Text* Text::create() {
    return createAndInit<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* label = create();
    if (!label) return nullptr;
    label->setFontName(fontFile);
    label->setFontSize(fontSize);
    // Set last, so the font and size changes above rasterise only an empty string and the real
    // text is laid out once.
    label->setString(text);
    return label;
}

bool Text::init() {
    if (!Widget::init()) return false;
    updateSize();
    return true;
}

void Text::setString(const std::string& text) {
    m_image.setText(text);
    updateSize();
}

void Text::setFontSize(float size) {
    m_image.setFontSize(size);
    updateSize();
}

void Text::setFontName(const std::string& fontFile) {
    m_image.setFontFile(fontFile);
    updateSize();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    m_image.setAlignment(align);
    updateSize();
}

void Text::updateSize() {
    setContentSizeFromPicture(m_image.getSize());
}

void Text::draw(Renderer* renderer, const Mat4& transform) {
    m_image.draw(renderer, transform, Vec2::ZERO, getDisplayedColor(), getDisplayedOpacity());
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    if (auto* text = dynamic_cast<const Text*>(model)) {
        // The assigned image is marked dirty, so updateSize() rasterises it afresh and replaces
        // the size that copyProperties() set earlier in clone().
        m_image = text->m_image;
        updateSize();
    }
}

}  // namespace tin::ui
