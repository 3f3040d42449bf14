/*
 * Puts the chosen brush, colour or image on the drawing canvas. The constructor loads the catalog
 * and init() supplies the canvas; a brush chosen before that is only remembered. useBrush() sets
 * up the canvas through one of the two apply functions, and setColor() decides by the current
 * brush whether a number means a list colour or a numbered image. m_currentSize is the tip size
 * last applied, and emptying it makes the next useBrush() apply the brush again.
 */
#include "Model/TNBrushManager.h"

#include "Model/TNPensColorManager.h"
#include "Model/v2.0/ScribblePatternNode.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

BrushManager* s_instance = nullptr;

using Kind = BrushManager::Kind;

// These brushes are set up by applyChoiceBrush(). The seal is among them but not in
// choosesTexture(), because its choice is a stamp sprite and not an image to paint with.
bool isChoiceBrush(Kind kind) {
    return kind == Kind::RollerBrush || kind == Kind::Seal || kind == Kind::GoldPen;
}

bool choosesTexture(Kind kind) {
    return kind == Kind::GoldPen || kind == Kind::RollerBrush;
}

std::string stampFrameName(int n) {
    return "stamp" + std::to_string(n) + ".png";
}

tin::Color3B toBytes(const tin::Color4F& colour) {
    const tin::Color4B bytes(colour);
    return tin::Color3B(bytes.r, bytes.g, bytes.b);
}

}  // namespace

// The name must match exactly, capitals included; any other name, even an empty one, is a regular
// brush.
BrushManager::Kind BrushManager::kindOfName(const std::string& name) {
    static const struct {
        const char* name;
        Kind kind;
    } kNames[] = {{"eraser", Kind::Eraser},           {"seal", Kind::Seal},
                  {"rollerbrush", Kind::RollerBrush}, {"gold_pen_body", Kind::GoldPen},
                  {"rainbowpen", Kind::RainbowPen},   {"fillbucket", Kind::FillBucket}};
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.kind;
    return Kind::Regular;
}

BrushManager* BrushManager::getInstance() {
    if (!s_instance) s_instance = new BrushManager();
    return s_instance;
}

// The next getInstance() builds a new manager and reads the catalog again; pointers fetched
// earlier are dangling after this call.
void BrushManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

BrushManager::BrushManager() {
    loadCatalog();
}

BrushManager::~BrushManager() {
    releaseStamp();
}

void BrushManager::init(ScribblePatternNode* canvas) {
    m_canvas = canvas;
    // The parent is read once, here, so the canvas must already hang in its zoomed node. Neither
    // pointer is retained, which is why clear() has to drop them before the scene goes.
    m_zoomNode = canvas ? canvas->getParent() : nullptr;
    tin::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kStampAtlas);
}

std::string BrushManager::brushTipPath(const std::string& brushIndex, const std::string& size) {
    return "game/brushstroke/" + brushIndex + "/" + brushIndex + "-" + size + ".png";
}

std::string BrushManager::goldPenPath(int n) {
    return "game/goldpen/goldpen" + std::to_string(n) + ".png";
}

std::string BrushManager::patternPath(int n) {
    return "game/pattern/pattern" + std::to_string(n) + ".png";
}

BrushManager::BrushStroke BrushManager::getBrush() const {
    return getBrush(m_currentBrush);
}

BrushManager::BrushStroke BrushManager::getBrush(int i) const {
    if (isValidBrush(i)) return m_brushes[static_cast<size_t>(i)];
    TIN_ASSERT(false, "no brush %d in a catalog of %zu", i, m_brushes.size());
    return BrushStroke();
}

// White stands for a brush number out of range as well as for a brush that takes no colour.
tin::Color4F BrushManager::getOrigianlColor(int i) const {
    if (isValidBrush(i) && m_brushes[static_cast<size_t>(i)].color)
        return m_brushes[static_cast<size_t>(i)].originalColor;
    return tin::Color4F(1, 1, 1, 1);
}

std::string BrushManager::getBrushName() const {
    const float scale = m_zoomNode ? m_zoomNode->getScale() : 1.0f;
    // The tip shrinks as the picture is enlarged: scale 2 gives 0.5, which is above 0.45 and picks
    // "0.5". Scale 4 gives 0.25 and ends at the smallest tip, "0.3"; a scale below 1 stays at "1".
    const float v = 1.0f / scale;
    if (v > 0.95f) return "1";
    if (v > 0.85f) return "0.9";
    if (v > 0.75f) return "0.8";
    if (v > 0.65f) return "0.7";
    if (v > 0.55f) return "0.6";
    if (v > 0.45f) return "0.5";
    if (v > 0.35f) return "0.4";
    return "0.3";
}

void BrushManager::useBrush(int i) {
    if (!isValidBrush(i)) {
        TIN_ASSERT(false, "no brush %d in a catalog of %zu", i, m_brushes.size());
        return;
    }
    const std::string size = getBrushName();
    // Only a regular brush can be skipped here, since applyChoiceBrush() leaves m_currentSize
    // empty. Choosing the seal again therefore brings a new stamp.
    if (i == m_currentBrush && size == m_currentSize) return;
    const BrushStroke brush = m_brushes[static_cast<size_t>(i)];
    // Set before the apply functions run, because setColor() looks up the kind of the current
    // brush.
    m_currentBrush = i;
    releaseStamp();
    if (!m_canvas) {
        TIN_LOGW("brush", "brush \"%s\" chosen before a canvas was given", brush.name.c_str());
        // The empty size lets the same choice take effect once init() has given a canvas.
        m_currentSize.clear();
        return;
    }
    if (isChoiceBrush(brush.kind)) {
        applyChoiceBrush(brush, size);
    } else {
        applyRegularBrush(brush, size);
    }
    // These two come after the brush is applied, so that their colour replaces whatever setColor()
    // has just set.
    if (brush.kind == Kind::Eraser) m_canvas->useTarget(tin::Color4F(1, 1, 1, 1));
    if (brush.kind == Kind::RainbowPen)
        m_canvas->useTarget(PensColorManager::getColorManager()->getUseColor());
}

void BrushManager::applyRegularBrush(const BrushStroke& brush, const std::string& size) {
    m_canvas->useBrush(brushTipPath(brush.brushIndex, size), Scribble::BrushTypeNormal, 1.0f);
    m_canvas->setDensity(brush.density);
    m_canvas->setOpacity(brush.opacity);
    m_canvas->setSolid(brush.solid);
    m_canvas->setStepMax(brush.stepMax);
    m_canvas->setStepMin(brush.stepMin);
    m_currentSize = size;
    // Brings back the list colour chosen last, which the gold pen and the roller brush leave alone
    // in m_colorIndex.
    if (brush.color) setColor(m_colorIndex);
}

void BrushManager::applyChoiceBrush(const BrushStroke& brush, const std::string& size) {
    m_canvas->useBrush(brushTipPath(brush.brushIndex, size), Scribble::BrushTypeNormal, 1.0f);
    m_canvas->setOpacity(brush.opacity);
    if (brush.kind == Kind::Seal) {
        m_stamp = tin::Sprite::createWithSpriteFrameName(stampFrameName(random(1, kStampShapes)));
        if (m_stamp) {
            // The new sprite is autoreleased and belongs to no node yet, so it is retained to
            // outlive this frame; releaseStamp() gives it back.
            m_stamp->retain();
        } else {
            TIN_LOGE("brush", "no stamp frames (%s): the seal has no stamp", kStampAtlas);
        }
    } else {
        setColor(brush.chooseIndex);
    }
    m_currentSize.clear();
}

// Meant for a changed zoom: a regular brush is applied again only if getBrushName() now gives
// another size.
void BrushManager::updateBrush() {
    useBrush(m_currentBrush);
}

// `n` counts from 0 in both cases: for the gold pen 0 means goldpen1.png, for a regular brush the
// first colour of the list. Needs a canvas and a valid current brush, otherwise nothing happens.
void BrushManager::setColor(int n) {
    if (!m_canvas || !isValidBrush(m_currentBrush)) return;
    const Kind kind = m_brushes[static_cast<size_t>(m_currentBrush)].kind;
    if (choosesTexture(kind)) {
        // The gold and pattern images are numbered from 1.
        useTargetImage(kind == Kind::GoldPen ? goldPenPath(n + 1) : patternPath(n + 1));
        return;
    }
    if (n < 0 || n >= static_cast<int>(m_colors.size())) {
        TIN_ASSERT(false, "no colour %d in a list of %zu", n, m_colors.size());
        return;
    }
    m_colorIndex = n;
    m_canvas->useTarget(m_colors[static_cast<size_t>(n)]);
}

void BrushManager::useTargetImage(const std::string& path) {
    tin::Sprite* sprite = tin::Sprite::create(path);
    if (!sprite) return;  // logged; the previous colour source stays
    // The new image is handed over before the old one leaves the texture cache, and an image that
    // is chosen again is not dropped.
    m_canvas->useTarget(sprite);
    if (!m_targetImage.empty() && m_targetImage != path) forgetTargetImage();
    m_targetImage = path;
}

void BrushManager::forgetTargetImage() {
    if (m_targetImage.empty()) return;
    // The painter keeps the sprite (and so the texture) it still paints with.
    tin::TextureCache::getInstance()->removeTextureForKey(tin::TextureCache::fullPathFor(m_targetImage));
    m_targetImage.clear();
}

// Only remembers the choice; the canvas changes with setColor() or the next useBrush(). The gold
// pen and the roller brush each keep their own index, while all other brushes share m_chooseIndex.
// getChooseIndex() reads by the same split.
void BrushManager::setChooseIndex(int n) {
    if (isValidBrush(m_currentBrush)) {
        BrushStroke& brush = m_brushes[static_cast<size_t>(m_currentBrush)];
        if (choosesTexture(brush.kind)) {
            brush.chooseIndex = n;
            return;
        }
    }
    m_chooseIndex = n;
}

int BrushManager::getChooseIndex() const {
    if (isValidBrush(m_currentBrush)) {
        const BrushStroke& brush = m_brushes[static_cast<size_t>(m_currentBrush)];
        if (choosesTexture(brush.kind)) return brush.chooseIndex;
    }
    return m_chooseIndex;
}

// False means the current brush does not take a suggested colour and the canvas is unchanged.
// m_colorIndex is not touched, so applying a brush again returns to the colour from the list.
bool BrushManager::useSuggestColor(const tin::Color3B& colour) {
    if (!isValidBrush(m_currentBrush) || !m_canvas) return false;
    const BrushStroke& brush = m_brushes[static_cast<size_t>(m_currentBrush)];
    if (isChoiceBrush(brush.kind) || brush.kind == Kind::Eraser || brush.kind == Kind::RainbowPen ||
        !brush.color)
        return false;
    m_canvas->useTarget(tin::Color4F(colour));
    return true;
}

// With `keep` the stamp comes back as it is; without it, it first gets a random shape and a new
// colour. The result is null unless the seal is in use, and the manager keeps its own reference to
// the sprite.
tin::Sprite* BrushManager::getStamp(bool keep) {
    if (m_stamp && !keep) {
        setStampFrame();
        const int count = static_cast<int>(m_colors.size());
        if (count >= 2) {
            // Draws until the colour differs from the last one, which needs at least two colours.
            // With exactly two, the stamps simply alternate.
            int index = m_lastStampColor;
            while (index == m_lastStampColor) index = random(0, count - 1);
            m_lastStampColor = index;
        } else if (count == 1) {
            // One colour cannot differ from the last one: it is used again.
            m_lastStampColor = 0;
        }
        if (count > 0) m_stamp->setColor(toBytes(m_colors[static_cast<size_t>(m_lastStampColor)]));
    }
    return m_stamp;
}

void BrushManager::setStampFrame() {
    // m_stamp must not be null here; getStamp() checks that before calling.
    const std::string frame = stampFrameName(random(1, kStampShapes));
    if (!m_stamp->setSpriteFrame(frame)) TIN_LOGW("brush", "no stamp frame %s", frame.c_str());
}

void BrushManager::releaseStamp() {
    tin::safeRelease(m_stamp);
}

void BrushManager::clear() {
    m_currentBrush = 0;
    // Without this, choosing brush 0 at the same size for the next canvas would look already done
    // and be skipped. m_colorIndex and m_chooseIndex are kept.
    m_currentSize.clear();
    for (BrushStroke& brush : m_brushes) brush.chooseIndex = 0;
    // The scene and its canvas are going: nothing may point at them.
    releaseStamp();
    forgetTargetImage();
    m_canvas = nullptr;
    m_zoomNode = nullptr;
}

// m_random, when set, replaces the engine's generator. Callers count on both bounds being possible
// results, as in 1 to kStampShapes.
int BrushManager::random(int low, int high) const {
    if (m_random) return m_random(low, high);
    return quickRandom(low, high);
}
