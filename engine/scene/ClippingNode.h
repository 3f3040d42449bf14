#pragma once
// Draws its children only where its stencil node draws (or, inverted, only
// where it does not), through the GL stencil buffer of the target drawn
// into. The stencil node is not a child: it is drawn (into the stencil only)
// in the clipping node's space, and enters and exits with it.
//
// Alpha threshold: with 1 (the default) the stencil's whole quads count;
// below 1 only its texels whose alpha is above the threshold do.
//
// Clipping nodes nest up to 8 deep (one stencil bit each); deeper ones draw
// their children unclipped, with a logged warning.
#include "engine/scene/Node.h"

namespace tin {

class ClippingNode : public Node {
public:
    static constexpr int kMaxDepth = 8;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform) override;

private:
    void visitStencil(Renderer* renderer, const Mat4& transform);

    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

}  // namespace tin
