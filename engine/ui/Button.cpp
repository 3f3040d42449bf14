/*
 * Shows one of three pictures, chosen at draw time from the enabled and highlighted state, with an
 * optional title centred on it. Only the normal picture can set the content size. The title object
 * is made by the first setter that needs it, so code that merely reads it has to allow for null. A
 * clone starts as an empty button and then receives the pictures, zoom and title through
 * copySpecialProperties.
 */
#include "engine/ui/Button.h"

#include "engine/ui/TextImage.h"

namespace tin::ui {

// Defined where TextImage is a complete type, which the owning pointer needs in order to delete
// it.
Button::Button() = default;
Button::~Button() = default;

Button* Button::create() {
    return createAndInit<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAndInit<Button>(normal, pressed, disabled);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!init()) return false;
    // The result is not passed on, so a picture that fails to load does not make create fail.
    loadTextures(normal, pressed, disabled);
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    bool ok = loadTextureNormal(normal);
    // The load stands before && so that it runs even when an earlier one failed.
    ok = loadTexturePressed(pressed) && ok;
    return loadTextureDisabled(disabled) && ok;
}

bool Button::loadTextureNormal(const std::string& file) {
    bool ok = m_normal.load(file);
    adaptSizeToNormal();
    return ok;
}

bool Button::loadTexturePressed(const std::string& file) {
    return m_pressed.load(file);
}

bool Button::loadTextureDisabled(const std::string& file) {
    return m_disabled.load(file);
}

void Button::adaptSizeToNormal() {
    if (isSizeFromPicture()) setContentSizeFromPicture(m_normal.getSize());
}

Texture2D* Button::getCurrentTexture() const {
    // A disabled button without its own picture falls through to the normal one, never to the
    // pressed one.
    if (!isEnabled() && !m_disabled.empty()) return m_disabled.getTexture();
    if (isEnabled() && isHighlighted() && !m_pressed.empty()) return m_pressed.getTexture();
    return m_normal.getTexture();
}

float Button::getDrawnScale() const {
    // A zoom of 0.1 draws the pressed button at 1.1 times its size; the content size stays as it
    // is.
    return m_pressedZoom && isEnabled() && isHighlighted() ? 1.0f + m_zoomScale : 1.0f;
}

TextImage& Button::title() {
    if (!m_title) m_title = std::make_unique<TextImage>();
    return *m_title;
}

void Button::setTitleText(const std::string& text) {
    title().setText(text);
}

const std::string& Button::getTitleText() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    return m_title ? m_title->getText() : none;
}

void Button::setTitleFontSize(float size) {
    title().setFontSize(size);
}

void Button::setTitleFontName(const std::string& file) {
    title().setFontFile(file);
}

void Button::draw(Renderer* renderer, const Mat4& transform) {
    const Size& size = getContentSize();
    float scale = getDrawnScale();
    Size drawn = size * scale;
    // Centres the zoomed picture: 100 x 40 at 1.1 is drawn as 110 x 44 from (-5, -2).
    Vec2 origin((size.width - drawn.width) * 0.5f, (size.height - drawn.height) * 0.5f);
    drawTexturedRect(renderer, transform, getCurrentTexture(), Rect(origin, drawn), getDisplayedColor(),
                     getDisplayedOpacity());
    if (!m_title || m_title->getText().empty()) return;
    Size titleSize = m_title->getSize();
    // The origin moves to the button's centre before scaling, so the title grows about the same
    // point as the picture. Drawing from minus half the title's size then centres it.
    Mat4 titleTransform = transform * Mat4::translation(size.width * 0.5f, size.height * 0.5f, 0) *
                          Mat4::scaling(scale, scale, 1);
    Color3B tint = getDisplayedColor();
    // Each channel is multiplied by the tint as a fraction of 255: 200 under a tint of 128 gives
    // 100, and 255 leaves it unchanged.
    Color3B color(static_cast<unsigned char>(m_titleColor.r * tint.r / 255),
                  static_cast<unsigned char>(m_titleColor.g * tint.g / 255),
                  static_cast<unsigned char>(m_titleColor.b * tint.b / 255));
    m_title->draw(renderer, titleTransform, Vec2(-titleSize.width * 0.5f, -titleSize.height * 0.5f), color,
                  getDisplayedOpacity());
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    auto* button = dynamic_cast<const Button*>(model);
    // A model of another type leaves this button unchanged.
    if (!button) return;
    m_normal = button->m_normal;
    m_pressed = button->m_pressed;
    m_disabled = button->m_disabled;
    m_pressedZoom = button->m_pressedZoom;
    m_zoomScale = button->m_zoomScale;
    m_titleColor = button->m_titleColor;
    // Each button owns a separate title object, so setting the clone's text does not replace the
    // model's.
    if (button->m_title) m_title = std::make_unique<TextImage>(*button->m_title);
}

}  // namespace tin::ui
