// The line-frame canvas's region look-ups: the region a stroke begun at a
// point paints, and the fill of a whole region in one stamp.
#include <cmath>
#include <vector>

#include "RegionLookup.h"
#include "ScribbleLineFrameNode.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

bool ScribbleLineFrameNode::strokeColourAt(const tin::Vec2& point, tin::Color4B* colour) const {
    tin::Sprite* lineArt = m_pattern->getLineArt();
    const tin::Vec2 local = m_pattern->convertToNodeSpace(point);
    if (!lineArt->getBoundingBox().containsPoint(local)) return false;
    const int x = static_cast<int>(local.x);
    const int y = static_cast<int>(lineArt->getContentSize().height - local.y);
    *colour = m_pattern->getPixelColor(x, y);
    // Only pixels of the picture itself are snapped: the row past its
    // bottom edge reads as white and stays so.
    if (!m_snapToRegion || !m_pattern->checkBounds(x, y) || isRegionColour(*m_pattern, *colour)) return true;
    tin::Sprite* brush = getScribble()->getBrush();
    const tin::Size tip = brush->getContentSize();
    const float radius = std::max(tip.width, tip.height) / 2 * std::fabs(brush->getScaleX());
    int nx = 0, ny = 0;
    if (nearestRegionPixel(*m_pattern, x, y, radius, &nx, &ny)) *colour = m_pattern->getPixelColor(nx, ny);
    return true;
}

PixelRect ScribbleLineFrameNode::pictureToCanvas(const PixelRect& picture) const {
    const float height = m_pattern->getLineArt()->getContentSize().height;
    tin::Sprite* target = getCanvas()->getSprite();
    const tin::Vec2 a = target->convertToNodeSpace(
        m_pattern->convertToWorldSpace(tin::Vec2(picture.x, height - (picture.y + picture.height))));
    const tin::Vec2 b = target->convertToNodeSpace(
        m_pattern->convertToWorldSpace(tin::Vec2(picture.x + picture.width, height - picture.y)));
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

bool ScribbleLineFrameNode::fillRegion(const tin::Vec2& point) {
    if (!m_regionMapLive || !m_pattern) return false;
    tin::Color4B colour;
    if (!strokeColourAt(point, &colour)) return false;
    const int region = regionIndex(*m_pattern, colour);
    if (region < 0) return false;
    if (m_regionBounds.empty()) m_regionBounds = allRegionBounds(*m_pattern);
    if (region >= static_cast<int>(m_regionBounds.size())) return false;
    const PixelRect area =
        pictureToCanvas(m_regionBounds[static_cast<size_t>(region)])
            .clippedTo(static_cast<int>(getCanvasSize().width), static_cast<int>(getCanvasSize().height));
    if (area.isEmpty()) return false;

    // One opaque brush as large as the region's box: the mask keeps the
    // region's pixels of it. Kept for the next fill of the same size.
    if (!m_fillBrush || m_fillBrush->getPixelsWide() != area.width ||
        m_fillBrush->getPixelsHigh() != area.height) {
        std::vector<unsigned char> white(static_cast<size_t>(area.pixelCount()) * 4, 255);
        tin::RefPtr<tin::Texture2D> block(new tin::Texture2D());
        block->release();
        if (!block->initWithData(white.data(), area.width, area.height, true)) {
            TIN_LOGE("ScribbleLineFrameNode", "no %d x %d fill brush", area.width, area.height);
            return false;
        }
        m_fillBrush = block;
    }
    ScribblePattern* painter = getScribble();
    tin::RefPtr<tin::Texture2D> tip(painter->getBrush()->getTexture());
    setPatternColor(tin::Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f));
    painter->setBrush(m_fillBrush.get());
    const tin::Vec2 centre(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
    painter->paint(nullptr, getCanvas(), getCanvas()->getSprite()->convertToWorldSpace(centre));
    if (tip) painter->setBrush(tip.get());
    return true;
}
