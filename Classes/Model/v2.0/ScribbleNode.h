#pragma once
// The canvas: a node holding the picture being painted in an off-screen
// render target (a child at the node's origin, drawn centred there), owning
// one painter and turning paint requests in world coordinates into stamps
// on that target. It also selects the painter's brush image and colour
// source and forwards the brush settings.
#include <map>
#include <string>
#include <vector>

#include "Scribble.h"
#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace tin {
class RenderTextureNode;
class Sprite;
}  // namespace tin

class ScribbleNode : public tin::Node {
public:
    static ScribbleNode* create(const tin::Size& size);
    ScribbleNode();
    ~ScribbleNode() override;

    // Draws an arbitrary sprite (a stamp) with its own shader, unclipped; the
    // sprite is moved to the point's canvas coordinates even off the canvas.
    virtual void paint(tin::Sprite* sprite, const tin::Vec2& point);
    virtual void paint(const tin::Vec2& point);
    virtual void paint(const tin::Vec2& from, const tin::Vec2& to);
    virtual void paint(const std::vector<tin::Vec2>& points);
    using tin::Node::init;
    virtual bool init(const tin::Size& size);

    // The painting: begin/end to draw into it, newImage/saveToFile to keep it.
    tin::RenderTextureNode* getCanvas() const { return m_canvas; }
    const tin::Size& getCanvasSize() const { return m_canvasSize; }
    Scribble* getScribble() const { return m_scribble; }

    // False, keeping the current brush, for an empty path or an image that
    // cannot be loaded.
    bool useBrush(const std::string& path, Scribble::BrushType type, float scale);
    bool useBrush(Scribble::BrushType type);
    void setAntiAliasingBrush(bool on);
    bool setBrushSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    void setDensity(float density);
    void setSolid(bool solid);
    void setStepMin(float step);
    void setStepMax(float step);
    // 0 to 255.
    void setOpacity(float opacity);

    // Colour-source sprites made from image files, cached by path; position
    // in canvas coordinates. False (logged) when the image cannot be loaded.
    bool addTarget(const std::string& path, const tin::Vec2& position);
    bool addTarget(const std::string& path);
    bool useTarget(const std::string& path, const tin::Vec2& position);
    bool useTarget(const std::string& path);
    bool useTarget(tin::Sprite* sprite, const tin::Vec2& position);
    bool useTarget(tin::Sprite* sprite);
    // Transparent again (whatever lies behind the canvas shows through).
    bool resetCanvas();
    // The canvas pixels painted (stamps, stamp sprites, a reset) since the
    // last call; empty when none.
    PixelRect takeDirtyArea() { return m_scribble->getDirtyArea().take(); }

protected:
    // For a subclass that paints with a painter of a derived type.
    explicit ScribbleNode(Scribble* painter);
    // The canvas point of a world point (origin at the canvas's bottom-left).
    tin::Vec2 toCanvas(const tin::Vec2& worldPoint) const;

private:
    std::map<std::string, tin::Sprite*> m_targets;
    tin::RenderTextureNode* m_canvas = nullptr;
    tin::Size m_canvasSize;
    Scribble* m_scribble = nullptr;
};
