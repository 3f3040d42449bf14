/*
 * Shows one picture over the widget's content rectangle; a new picture, from a file or a ready
 * texture, resizes the widget only while its size follows the picture.
 */
#include "engine/ui/ImageView.h"

namespace tin::ui {

ImageView* ImageView::create() {
    return createAndInit<ImageView>();
}

ImageView* ImageView::create(const std::string& file) {
    return createAndInit<ImageView>(file);
}

bool ImageView::init() {
    return Widget::init();
}

bool ImageView::init(const std::string& file) {
    if (!init()) return false;
    // A failed load does not fail creation; the view just has no picture.
    loadTexture(file);
    return true;
}

bool ImageView::loadTexture(const std::string& file) {
    bool ok = m_picture.load(file);
    adaptSize();
    return ok;
}

void ImageView::setTexture(Texture2D* texture) {
    // No file stands behind a ready texture, hence the empty name.
    m_picture.setTexture(texture, "");
    adaptSize();
}

void ImageView::adaptSize() {
    if (isSizeFromPicture()) setContentSizeFromPicture(m_picture.getSize());
}

void ImageView::draw(Renderer* renderer, const Mat4& transform) {
    m_picture.draw(renderer, transform, Rect(Vec2::ZERO, getContentSize()), getDisplayedColor(),
                   getDisplayedOpacity());
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    // Copies the picture without adapting the size here.
    if (auto* image = dynamic_cast<const ImageView*>(model)) m_picture = image->m_picture;
}

}  // namespace tin::ui
