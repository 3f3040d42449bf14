// The line-frame canvas's region look-ups: the region a stroke begun at a
// point paints, and the fill of a whole region: worked out on the CPU where
// that is exact, else drawn as one stamp.
#include <cmath>
#include <vector>

#include "CanvasHistory.h"
#include "RegionLookup.h"
#include "RegionPixelFill.h"
#include "ScribbleLineFrameNode.h"
#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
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

bool ScribbleLineFrameNode::fillRegion(const tin::Vec2& point, CanvasHistory* history) {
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
    setPatternColor(tin::Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f));
    if (history && fillOnCpu(region, colour, area, *history)) return true;
    return fillOnGpu(area);
}

bool ScribbleLineFrameNode::fillOnCpu(int region, const tin::Color4B& colour, const PixelRect& area,
                                      CanvasHistory& history) {
    MapPlacement placement;
    tin::Color4B paint;
    if (!exactOnCpu(&placement, &paint)) return false;
    // A region's runs (and whether its texels are all certain) depend on the
    // map alone: found at its first fill.
    m_regionRuns.resize(m_regionBounds.size());
    RegionFill& fill = m_regionRuns[static_cast<size_t>(region)];
    if (fill.state == RegionFill::Unknown)
        fill.state = fill.runs.find(m_pattern->getPixels(), colour, placement, area) ? RegionFill::Exact
                                                                                     : RegionFill::Drawn;
    if (fill.state != RegionFill::Exact) return false;
    return history.paintOnCpu(
        area, [&](int row, unsigned char* pixels) { fill.runs.paintRow(row, paint, pixels); });
}

namespace {

bool nearInteger(double v, double* rounded) {
    *rounded = std::round(v);
    return std::fabs(v - *rounded) < 1e-3;
}

// The byte a colour channel reaches the canvas as, when no rounding can
// make it another.
bool exactByte(float channel, unsigned char* byte) {
    double rounded = 0;
    if (!(channel >= 0.0f && channel <= 1.0f) || !nearInteger(channel * 255.0, &rounded)) return false;
    *byte = static_cast<unsigned char>(rounded);
    return true;
}

}  // namespace

// The stamp's shader paints the flat colour times the brush's (white, opaque)
// texel and vertex colour, over anything, where the mask keeps a texel: so
// the CPU knows each pixel exactly when those are all opaque, the blend
// keeps the source as it is, and the map's texels fall on canvas pixels.
bool ScribbleLineFrameNode::exactOnCpu(MapPlacement* placement, tin::Color4B* paint) const {
    ScribblePattern* painter = getScribble();
    tin::Color4F flat;
    if (!painter->getTargetColour(&flat) || flat.a != 1.0f || painter->getTolerance() > 1.0f ||
        !(painter->getBrushAlphaTestValue() < 1.0f))
        return false;
    if (!exactByte(flat.r, &paint->r) || !exactByte(flat.g, &paint->g) || !exactByte(flat.b, &paint->b))
        return false;
    paint->a = 255;
    tin::Sprite* brush = painter->getBrush();
    const tin::BlendFunc blend = brush->getBlendFunc();
    if (brush->getDisplayedOpacity() != 255 || !(brush->getDisplayedColor() == tin::Color3B::WHITE) ||
        blend.src != GL_ONE || (blend.dst != GL_ZERO && blend.dst != GL_ONE_MINUS_SRC_ALPHA))
        return false;
    tin::Sprite* map = painter->getTarget();
    const LineArtPixels& pixels = m_pattern->getPixels();
    if (!map || !map->getTexture() || map->getTexture()->getPixelsWide() != pixels.getWidth() ||
        map->getTexture()->getPixelsHigh() != pixels.getHeight() ||
        !(map->getContentSize() == map->getTexture()->getContentSize()))
        return false;
    const tin::Size size = map->getContentSize();
    double x = 0, y = 0;
    if (!nearInteger(size.width / 2.0 - map->getPosition().x, &x) ||
        !nearInteger(size.height / 2.0 + map->getPosition().y - 1.0, &y))
        return false;
    placement->offsetX = static_cast<int>(x);
    placement->offsetY = static_cast<int>(y);
    return true;
}

bool ScribbleLineFrameNode::fillOnGpu(const PixelRect& area) {
    // One small white brush stretched over the region's box: the mask keeps
    // the region's pixels of it.
    if (!m_fillBrush) {
        const int side = 8;
        std::vector<unsigned char> white(static_cast<size_t>(side * side) * 4, 255);
        tin::RefPtr<tin::Texture2D> block(new tin::Texture2D());
        block->release();
        if (!block->initWithData(white.data(), side, side, true)) {
            TIN_LOGE("ScribbleLineFrameNode", "no fill brush");
            return false;
        }
        m_fillBrush = block;
    }
    ScribblePattern* painter = getScribble();
    tin::RefPtr<tin::Texture2D> tip(painter->getBrush()->getTexture());
    painter->setBrush(m_fillBrush.get());
    painter->stretchBrush(tin::Size(area.width, area.height));
    const tin::Vec2 centre(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
    painter->paint(nullptr, getCanvas(), getCanvas()->getSprite()->convertToWorldSpace(centre));
    if (tip) painter->setBrush(tip.get());
    return true;
}
