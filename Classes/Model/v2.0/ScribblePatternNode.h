#pragma once
// The region-masked canvas: a canvas whose painter is a ScribblePattern,
// with the region map, the pattern colour, the colour source and a default
// colour to fill the whole canvas with. The painting is composited over
// what lies behind the canvas (premultiplied alpha).
#include <string>

#include "ScribbleNode.h"
#include "ScribblePattern.h"

namespace tin {
class Image;
}

class ScribblePatternNode : public ScribbleNode {
public:
    static ScribblePatternNode* create(const tin::Size& size);
    ScribblePatternNode();
    ~ScribblePatternNode() override;

    using ScribbleNode::init;
    bool init(const tin::Size& size) override;

    ScribblePattern* getScribble() const {
        return static_cast<ScribblePattern*>(ScribbleNode::getScribble());
    }
    // Clears the canvas to the colour.
    void setDefaultColor(const tin::Color4F& colour);
    using ScribbleNode::useTarget;
    bool useTarget(const tin::Color4F& colour);
    bool useTarget(tin::Sprite* sprite);
    bool setPatternColor(const tin::Color4F& colour);
    void setTolerance(float tolerance);
    // The region map from an image file, placed at `position` in canvas
    // coordinates (the canvas centre by default). False (logged) when the
    // image cannot be loaded: the painter then has no region map.
    bool setPattern(const std::string& path, const tin::Vec2& position);
    bool setPattern(const std::string& path);
    // The decoded image of the last file given to setPattern, or none.
    tin::Image* getPatternImage() const { return m_patternImage; }

protected:
    explicit ScribblePatternNode(ScribblePattern* painter);

private:
    tin::Image* m_patternImage = nullptr;
};
