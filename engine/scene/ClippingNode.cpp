#include "engine/scene/ClippingNode.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"

namespace tin {

namespace {

// What the children of the clipping nodes being drawn must find in the
// stencil buffer: (stencil & mask) == ref. One entry per nesting level, kept
// while the queued commands run (they run in the order they were queued).
struct StencilLevel {
    GLint ref;
    GLuint mask;
};

std::vector<StencilLevel>& levels() {
    static std::vector<StencilLevel> stack;
    return stack;
}

void testAgainst(const StencilLevel& level) {
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, level.ref, level.mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Starts a level: clears its bit and makes the following draws (the
// stencil) set it without touching the colour.
bool beginLevel(bool inverted) {
    auto& stack = levels();
    if (stack.size() >= static_cast<size_t>(ClippingNode::kMaxDepth)) {
        TIN_LOGW("clipping", "clipping nodes nested deeper than %d; drawn unclipped",
                 ClippingNode::kMaxDepth);
        return false;
    }
    GLuint bit = 1u << stack.size();
    StencilLevel outer = stack.empty() ? StencilLevel{0, 0} : stack.back();
    GLStateCache::getInstance()->applyTarget();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);  // only this level's bit: the mask limits the clear
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    GLint ref = outer.ref | (inverted ? 0 : static_cast<GLint>(bit));
    stack.push_back({ref, outer.mask | bit});
    return true;
}

void endLevel() {
    auto& stack = levels();
    stack.pop_back();
    if (stack.empty()) {
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
    } else {
        testAgainst(stack.back());
    }
}

void collect(Node* node, std::vector<std::pair<Node*, RefPtr<GLProgramState>>>* out) {
    out->emplace_back(node, node->getGLProgramState());
    for (Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

ClippingNode* ClippingNode::create() {
    return createAndInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAndInit<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    safeRelease(m_stencil);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    if (m_stencil && isRunning()) m_stencil->onExit();
    safeRetain(stencil);
    safeRelease(m_stencil);
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionFinished();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionFinished() {
    Node::onEnterTransitionFinished();
    if (m_stencil) m_stencil->onEnterTransitionFinished();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform) {
    if (!isVisible()) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // Nothing to clip to: an inverted node shows everything, the other
        // nothing.
        if (m_inverted) Node::visit(renderer, parentTransform);
        return;
    }
    Mat4 transform = parentTransform * getNodeToParentTransform();
    auto active = std::make_shared<bool>(false);
    bool inverted = m_inverted;
    renderer->addCommand([active, inverted] { *active = beginLevel(inverted); });
    visitStencil(renderer, transform);
    renderer->addCommand([active] {
        if (*active) testAgainst(levels().back());
    });
    Node::visit(renderer, parentTransform);
    renderer->addCommand([active] {
        if (*active) endLevel();
    });
}

// Only where the stencil draws counts, not its colours: with whole quads
// counting (threshold 1) no texel needs reading, and the alpha test reads
// the texels' alpha only. The stencil's nodes draw through that program for
// this visit only (their draws capture the state when queued), which also
// keeps a sprite from narrowing its quad to its visible texels.
void ClippingNode::visitStencil(Renderer* renderer, const Mat4& transform) {
    const bool wholeQuads = m_alphaThreshold >= 1.0f;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(
        wholeQuads ? GLProgramCache::kPositionColor : GLProgramCache::kPositionTextureColorAlphaTest);
    if (!program) {
        m_stencil->visit(renderer, transform);
        return;
    }
    RefPtr<GLProgramState> state(GLProgramState::create(program));
    if (!wholeQuads) state->setUniformFloat("u_alphaValue", m_alphaThreshold);
    std::vector<std::pair<Node*, RefPtr<GLProgramState>>> saved;
    collect(m_stencil, &saved);
    for (auto& entry : saved) entry.first->setGLProgramState(state.get());
    m_stencil->visit(renderer, transform);
    for (auto& entry : saved) entry.first->setGLProgramState(entry.second.get());
}

}  // namespace tin
