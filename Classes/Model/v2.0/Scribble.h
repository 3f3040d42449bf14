#pragma once
// The brush-stamping painter: stamps a brush sprite, one quad at a time,
// through its fragment shader into a render target the caller passes in.
// The shader takes each stamp's shape from the brush image and its colour
// from the target, so a stroke uncovers the target wherever it passes.
#include <cstdint>
#include <string>
#include <vector>

#include "DirtyArea.h"
#include "engine/base/Math.h"

namespace tin {
class Node;
class Sprite;
class RenderTextureNode;
class Texture2D;
class GLProgram;
class GLProgramState;
}  // namespace tin

// Gives node the program and applies the same, depth first, to all its descendants.
void setShaderPrograms(tin::Node* node, tin::GLProgram* program);

class Scribble {
public:
    enum BrushType : int32_t {
        BrushTypeNormal = 0,
        BrushTypePremultiplied = 1,
        BrushTypeAlphaBlend = 2,
        BrushTypeAlphaMask = 3,
    };
    struct BrushPoint {
        tin::Vec2 pos;
        float reserved = 0;  // carried along with the position, never read
    };

    // Most stamps one segment yields: far more than the diagonal of any
    // canvas, so only a segment reaching far off the canvas is cut short.
    static constexpr int kMaxStampsPerSegment = 1 << 16;

    explicit Scribble(tin::Sprite* brush);
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;
    virtual ~Scribble();

    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    virtual void setTarget(tin::Sprite* target);
    virtual tin::Sprite* getTarget();
    virtual float getDensity() { return m_density; }
    virtual void setDensity(float density) { m_density = density; }
    virtual bool getSolid() { return m_solid; }
    virtual void setSolid(bool solid) { m_solid = solid; }
    virtual float getStepMin() { return m_stepMin; }
    virtual void setStepMin(float step) { m_stepMin = step; }
    virtual float getStepMax() { return m_stepMax; }
    virtual void setStepMax(float step) { m_stepMax = step; }
    virtual bool getSolidScale() { return m_solidScale; }
    virtual void setSolidScale(bool solidScale) { m_solidScale = solidScale; }
    virtual float getScaleMax() { return m_scaleMax; }
    virtual void setScaleMax(float scale) { m_scaleMax = scale; }
    virtual float getScaleMin() { return m_scaleMin; }
    virtual void setScaleMin(float scale) { m_scaleMin = scale; }

    tin::Sprite* getBrush() { return m_brush; }
    BrushType getBrushType() const { return m_brushType; }
    bool getAntiAliasingBrush() const { return m_antiAliasingBrush; }
    // The brush's stamp is the texture's size (any stretch is undone).
    void setBrush(tin::Texture2D* texture);
    // Stretches the brush's stamp over `size` units: the texture is sampled
    // across it as across a texture of that size.
    void stretchBrush(const tin::Size& size);
    // The units one stamp of the brush covers.
    tin::Size getStampSize() const;
    void setBrushTexture();
    tin::GLProgram* loadShader(const char* fragmentSource, const std::string& key);
    void setTargetTexture(tin::Sprite* sprite);
    void setTargetSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    float getBrushAlphaTestValue() const { return m_brushAlphaTest; }
    void setTargetAlphaTestValue(float value);
    void setAntiAliasingBrush(bool on);
    void setOpacity(float value);
    void antiAliasing(tin::RenderTextureNode* renderTarget);
    void disAntiAliasing(tin::RenderTextureNode* renderTarget);

    // The sprite argument is not used; points are world coordinates.
    void paint(tin::Sprite* sprite, tin::RenderTextureNode* renderTarget, const tin::Vec2& point);
    void paint(tin::Sprite* sprite, tin::RenderTextureNode* renderTarget, const tin::Vec2& from,
               const tin::Vec2& to);
    void paint(tin::Sprite* sprite, tin::RenderTextureNode* renderTarget,
               const std::vector<BrushPoint>& points);
    void paint(tin::Sprite* sprite, tin::RenderTextureNode* renderTarget,
               const std::vector<tin::Vec2>& points);

    // The stamps of a segment: its start is included, its end never is.
    // A step below one unit advances by one unit, so a segment always ends.
    std::vector<BrushPoint> interpolate(const tin::Vec2& from, const tin::Vec2& to, float step);
    // Steps grow by 0.25 up to stepMax toward the middle and shrink back to
    // stepMin toward the end. A stepMin of 0 or less (or not a number) is
    // taken as one unit, and so is a stepMax that would never advance.
    std::vector<BrushPoint> interpolate(const tin::Vec2& from, const tin::Vec2& to, float stepMin,
                                        float stepMax);
    // The sprite arguments are not used: the brush and getTarget() are.
    void setPaintPosition(tin::Sprite* sprite, tin::Sprite* brush, const tin::Vec2& position);

    // The spacing of a fixed-step segment for the current brush and density.
    float getFixedSpacing();
    // Where the stamps went since the area was last taken, in the pixels of
    // the render targets they went to.
    DirtyArea& getDirtyArea() { return m_dirty; }

protected:
    tin::GLProgramState* getProgramState();
    // Installs a new program of the standard vertex shader and `fragmentSource`
    // on the brush and re-establishes the common uniforms.
    void installShader(const char* fragmentSource);
    // Draws the brush at each point of the list into the render target; a
    // subclass may refuse to stamp at all (a masked painter without a mask).
    virtual bool canStamp() { return true; }
    void stampList(tin::RenderTextureNode* renderTarget, const std::vector<tin::Vec2>& points);

private:
    tin::Sprite* m_brush = nullptr;
    BrushType m_brushType = BrushTypeNormal;
    tin::Sprite* m_target = nullptr;
    bool m_antiAliasingBrush = false;
    float m_density = 4.0f;
    bool m_solid = true;
    float m_stepMin = 2.0f;
    float m_stepMax = 4.5f;
    bool m_solidScale = false;
    float m_scaleMax = 1.0f;
    float m_scaleMin = 1.0f;
    float m_brushAlphaTest = 0.0f;
    DirtyArea m_dirty;
};
