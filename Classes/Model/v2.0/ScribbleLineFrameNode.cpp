/*
 * Connects a picture's region map to the canvas: setting a picture drops the previous one, gives
 * the new pattern's line-art sprite to the painter as its mask, and lets strokes through once
 * m_regionMapLive is true, at once or when the pattern reports its end. A stroke has to begin with
 * the single-point paint, which looks up the colour there and sets it as the pattern colour; the
 * segment and list overloads stamp with the colour set last. Drawing goes through one composite
 * command when the children allow it, else through paper followed by the ordinary visit.
 */
#include "ScribbleLineFrameNode.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

ScribbleLineFrameNode* ScribbleLineFrameNode::create(const tin::Size& size) {
    return tin::createAndInit<ScribbleLineFrameNode>(size);
}

ScribbleLineFrameNode::ScribbleLineFrameNode() = default;

ScribbleLineFrameNode::~ScribbleLineFrameNode() {
    // A fill still running keeps its pattern alive; it must not report here.
    if (m_pattern) m_pattern->setDelegate(nullptr);
}

void ScribbleLineFrameNode::setLineFrame(tin::Node* node, const tin::Vec2& position) {
    if (m_lineFrame) m_lineFrame->removeFromParent();
    m_lineFrame = node;
    if (!node) return;
    addChild(node, 0);
    node->setPosition(position);
}

// The matrix including this node's own serves the composite and the paper, while the base visit is
// given the parent's. Once a composite is queued the children must not be visited as well, or they
// would be drawn twice. Transparent paper never tries the composite.
void ScribbleLineFrameNode::visit(tin::Renderer* renderer, const tin::Mat4& parentTransform) {
    if (!isVisible()) return;
    const tin::Mat4 transform = parentTransform * getNodeToParentTransform();
    if (m_paper.a == 0 || !queueComposite(renderer, transform)) {
        if (m_paper.a != 0) queuePaper(renderer, transform);
        ScribblePatternNode::visit(renderer, parentTransform);
    }
}

// Must be queued before the children, since with blending off it overwrites whatever is already
// there. The matrix and quad are copied into the command, which therefore needs nothing from this
// node when it runs later.
void ScribbleLineFrameNode::queuePaper(tin::Renderer* renderer, const tin::Mat4& transform) {
    tin::RenderTextureNode* canvas = getCanvas();
    const tin::Mat4 mvp = renderer->getProjection() * transform * canvas->getNodeToParentTransform() *
                          canvas->getSprite()->getNodeToParentTransform();
    const tin::Quad quad = tin::makeQuad(tin::Rect(tin::Vec2::ZERO, canvas->getSprite()->getContentSize()),
                                         tin::Rect(0, 0, 1, 1), m_paper);
    renderer->addCommand([mvp, quad] {
        tin::QuadDraw draw;
        draw.blend = tin::BlendFunc::DISABLE;
        draw.mvp = mvp;
        tin::drawQuads(draw, &quad, 1);
    });
}

// The composite stands in for the whole node when it holds nothing but the
// canvas, the line art and the region map (never drawn).
bool ScribbleLineFrameNode::queueComposite(tin::Renderer* renderer, const tin::Mat4& transform) {
    tin::RenderTextureNode* canvas = getCanvas();
    auto* lineArt = dynamic_cast<tin::Sprite*>(m_lineFrame);
    // A missing line frame also fails the cast. The canvas's single permitted child is its own
    // sprite; a further one would vanish from the picture, because the composite is given only
    // that sprite.
    if (!lineArt || !canvas->isVisible() || canvas->getChildrenCount() != 1) return false;
    for (tin::Node* child : getChildren())
        if (child != canvas && child != m_lineFrame && !(child == m_pattern && !child->isVisible()))
            return false;
    tin::Sprite* painting = canvas->getSprite();
    const tin::Mat4 canvasModel =
        transform * canvas->getNodeToParentTransform() * painting->getNodeToParentTransform();
    const tin::Mat4 lineArtModel = transform * lineArt->getNodeToParentTransform();
    return m_composite.queue(renderer, painting, canvasModel, lineArt, lineArtModel, m_paper);
}

// Leaves the canvas with no live map, so strokes paint nothing until the next picture is ready.
// Bounds and runs are indexed by region of the old map and must go with it. The delegate is
// cleared before the child is removed, as a running fill can outlast the removal and m_pattern is
// only a plain pointer.
void ScribbleLineFrameNode::dropPattern() {
    ++*m_life;  // reports queued for the previous picture are void
    m_regionMapLive = false;
    m_regionBounds.clear();
    m_regionRuns.clear();
    if (!m_pattern) return;
    m_pattern->setDelegate(nullptr);
    removeChild(m_pattern);
    m_pattern = nullptr;
}

void ScribbleLineFrameNode::setPattern(const std::string& path, bool asynchronous, int tolerance) {
    dropPattern();
    usePattern(Pattern::create(path), path, asynchronous, tolerance);
}

void ScribbleLineFrameNode::setPattern(const tin::Image* image, const std::string& path, bool asynchronous,
                                       int tolerance) {
    dropPattern();
    // A segmentation uploads its region map over the whole texture.
    const Pattern::Texture texture =
        asynchronous ? Pattern::Texture::RegionMapLater : Pattern::Texture::LineArt;
    usePattern(image ? Pattern::create(image, path, texture) : nullptr, path, asynchronous, tolerance);
}

// Expects dropPattern to have run, as both callers do: it overwrites m_pattern without detaching
// an earlier one.
void ScribbleLineFrameNode::usePattern(Pattern* pattern, const std::string& path, bool asynchronous,
                                       int tolerance) {
    if (!pattern) {
        TIN_LOGE("ScribbleLineFrameNode", "no regions for %s: strokes paint nothing", path.c_str());
        getScribble()->setPattern(nullptr);
        if (asynchronous) {
            reportLoadEndedLater();
        } else if (m_delegate) {
            m_delegate->loadEnded(this);
        }
        return;
    }
    pattern->setBoundaryTolerance(tolerance);
    m_pattern = pattern;
    addChild(pattern, -1);
    pattern->setAnchorPoint(tin::Vec2::ANCHOR_MIDDLE);
    pattern->getLineArt()->setPosition(tin::Vec2(getCanvasSize().width / 2, getCanvasSize().height / 2));
    // Never drawn: only its texture is sampled.
    pattern->setVisible(false);
    // Set before the fill starts, so that no progress or end report can come while nobody listens.
    pattern->setDelegate(this);
    getScribble()->setPattern(pattern->getLineArt());
    if (asynchronous) {
        pattern->fillPatternAsync();
    } else {
        // Raised before the report, so a delegate may paint or fill from inside loadEnded.
        m_regionMapLive = true;
        if (m_delegate) m_delegate->loadEnded(this);
    }
}

// The posted report carries a weak pointer and the picture's number. If it was posted at 3 and
// another setPattern has raised the count to 4, it is dropped; if the canvas is gone, the lock
// fails before any member is touched. The delegate is read when the report runs, so one set in the
// meantime receives it.
void ScribbleLineFrameNode::reportLoadEndedLater() {
    std::weak_ptr<int> life = m_life;
    const int picture = *m_life;
    tin::MainQueue::getInstance()->post([this, life, picture] {
        std::shared_ptr<int> alive = life.lock();
        if (!alive || *alive != picture) return;
        if (m_delegate) m_delegate->loadEnded(this);
    });
}

// Not held back by m_regionMapLive: a stamp sprite needs no region look-up.
void ScribbleLineFrameNode::paint(tin::Sprite* sprite, const tin::Vec2& point) {
    ScribbleNode::paint(sprite, point);
}

void ScribbleLineFrameNode::paint(const tin::Vec2& point) {
    if (!m_regionMapLive || !m_pattern) return;
    tin::Color4B c;
    if (!strokeColourAt(point, &c)) return;
    TIN_LOG("lTouchedColor %d %d %d %d", c.r, c.g, c.b, c.a);
    // The colour must be set before the base call, which stamps with it. Bytes become fractions,
    // so 51 turns into 0.2.
    setPatternColor(tin::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
    ScribbleNode::paint(point);
}

// No look-up here: the pattern colour from the stroke's first point stays in force, which keeps
// the stroke in its region.
void ScribbleLineFrameNode::paint(const tin::Vec2& from, const tin::Vec2& to) {
    if (!m_regionMapLive) return;
    ScribbleNode::paint(from, to);
}

void ScribbleLineFrameNode::paint(const std::vector<tin::Vec2>& points) {
    if (!m_regionMapLive) return;
    ScribbleNode::paint(points);
}

void ScribbleLineFrameNode::loadPercent(Pattern* pattern, float progress) {
    if (pattern == m_pattern && m_delegate) m_delegate->loadPercent(this, progress);
}

// An end reported by a pattern other than the current one must not open painting on the new
// picture's unfinished map.
void ScribbleLineFrameNode::loadEnded(Pattern* pattern) {
    if (pattern != m_pattern) return;
    m_regionMapLive = true;
    if (m_delegate) m_delegate->loadEnded(this);
}
