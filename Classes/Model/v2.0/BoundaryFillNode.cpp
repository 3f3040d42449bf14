#include "BoundaryFillNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

BoundaryFillNode* BoundaryFillNode::create(const std::string& path) {
    return tin::createAndInit<BoundaryFillNode>(path);
}

// Resolves and decodes the file, then hands over to the other init. The image is needed only
// during that call, because the pixels are copied.
bool BoundaryFillNode::init(const std::string& path) {
    tin::RefPtr<tin::Image> image(tin::Image::create());
    const std::string full = tin::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty() || !image->initWithFile(full)) {
        TIN_LOGE("BoundaryFillNode", "cannot load the line art %s", path.c_str());
        return false;
    }
    return init(image.get(), path);
}

bool BoundaryFillNode::init(const tin::Image* image, const std::string& path, Texture texture) {
    if (!image) return false;
    if (!tin::Node::init()) return false;
    const size_t expected = static_cast<size_t>(image->getWidth()) * image->getHeight() * 4;
    if (image->getDataLen() != expected || expected == 0) {
        TIN_LOGE("BoundaryFillNode", "line art %s does not decode to 4 bytes per pixel", path.c_str());
        return false;
    }
    m_pixelCount = static_cast<int>(image->getDataLen() / 4);
    m_pixels.assign(image->getData(), m_pixelCount, image->getWidth(), image->getHeight());
    m_texture = makeTexture(image, texture);
    if (!m_texture) return false;
    m_lineArt = tin::Sprite::createWithTexture(m_texture.get());
    if (!m_lineArt) return false;
    addChild(m_lineArt);
    setContentSize(m_lineArt->getContentSize());
    m_lineArt->setPosition(tin::Vec2(getSize().width / 2, getSize().height / 2));
    TIN_LOG("Size %f %f %s", getSize().width, getSize().height, path.c_str());
    return true;
}

tin::Texture2D* BoundaryFillNode::makeTexture(const tin::Image* image, Texture texture) {
    if (texture == Texture::LineArt) return tin::Texture2D::createWithImage(image);
    // Storage only; marked premultiplied like the line art it replaces.
    tin::Texture2D* empty = tin::Texture2D::create();
    if (!empty || !empty->initWithData(nullptr, image->getWidth(), image->getHeight(), true)) return nullptr;
    return empty;
}

tin::Size BoundaryFillNode::getSize() const {
    return m_lineArt ? m_lineArt->getContentSize() : tin::Size();
}

void BoundaryFillNode::fill(const tin::Color4B& colour, const tin::Vec2& worldPoint) {
    const tin::Vec2 local = convertToNodeSpace(worldPoint);
    const int x = static_cast<int>(local.x);
    // Node space counts up from the bottom and the buffer's rows down from the top. At height 690,
    // a local y of 100.5 becomes row 589.
    const int y = static_cast<int>(getSize().height - local.y);
    ScanLineSeedFill(x, y, colour, tin::Color4B::BLACK);
}

BoundaryFillNode::~BoundaryFillNode() {
    // The sprite's texture may outlive the node; its source goes with it.
    if (m_texture) m_texture->setReloadSource(nullptr);
}

void BoundaryFillNode::updateImage() {
    if (!m_texture || m_pixels.getPixelCount() == 0) return;
    m_texture->updateSubImage(0, 0, m_pixels.getWidth(), m_pixels.getHeight(), m_pixels.getBytes());
    // The buffer is the region map from now on (nothing writes it after the
    // segmentation): a host that lost the context without a pause read
    // nothing back, and a blank map would let strokes paint almost nowhere.
    // Before this upload the segmentation may still be writing the buffer,
    // and the upload that ends it replaces whatever the texture held.
    const bool premultiplied = m_texture->hasPremultipliedAlpha();
    m_texture->setReloadSource([this, premultiplied](tin::Texture2D* texture) {
        return texture->initWithData(m_pixels.getBytes(), m_pixels.getWidth(), m_pixels.getHeight(),
                                     premultiplied);
    });
}
