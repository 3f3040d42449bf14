#pragma once
// The region-masked painter: for every texel of every stamp it looks up the
// region map (the pattern) at the same canvas position and discards the
// texel unless the map shows the stroke's pattern colour. The colour source
// is a target image or one flat colour. Stamp placement is measured in the
// region map's pixels, so getTarget() is the pattern sprite.
#include "Scribble.h"

class ScribblePattern : public Scribble {
public:
    explicit ScribblePattern(tin::Sprite* brush);
    ~ScribblePattern() override;

    void setBrushShader() override;
    // The colour source is the target image from now on.
    void setTarget(tin::Sprite* target) override;
    // The colour source is this flat colour; the target sprite stays set.
    void setTarget(const tin::Color4F& colour);
    // True, with the colour, while the colour source is a flat colour.
    bool getTargetColour(tin::Color4F* colour) const;
    tin::Sprite* getTarget() override { return m_pattern; }

    // None clears the region map: nothing is painted until one is set.
    void setPattern(tin::Sprite* pattern);
    tin::Sprite* getPattern() const { return m_pattern; }
    void setPatternTexture(tin::Sprite* pattern);
    // In bytes (0..255).
    void setTolerance(float tolerance);
    float getTolerance() const { return m_tolerance; }
    void setPatternColor(const tin::Color4F& colour);
    const tin::Color4F& getPatternColor() const { return m_patternColor; }

protected:
    bool canStamp() override { return m_pattern != nullptr; }

private:
    tin::Sprite* m_pattern = nullptr;
    tin::Color4F m_patternColor;
    bool m_flatTarget = false;
    tin::Color4F m_targetColour;
    float m_tolerance = 0.0f;
};
