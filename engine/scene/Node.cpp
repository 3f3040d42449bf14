/*
 * Keeps a tree of nodes and drives it: child lists sorted by draw order, transforms, cascaded
 * colour and opacity, enter and exit, drawing and scheduling. A parent holds one reference on each
 * child, taken in addChild and given back on removal or in the destructor, while the child's
 * pointer back to its parent holds none. Entering, leaving, colour and drawing run from a node
 * down to its children; world transforms are built the other way, by walking up the parents. The
 * running flag ties the parts together: it decides whether a new child enters at once and whether
 * a new schedule starts paused.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/NodeEventOrder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"

namespace tin {

namespace {
// One counter serves all parents, so a later insertion has the higher number wherever in the tree
// it happens. The first number is 1; a child gets a new one each time it is inserted or reordered.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node()
    : m_scheduler(SceneServices::getInstance()->getScheduler()),
      m_actionManager(SceneServices::getInstance()->getActionManager()),
      m_eventDispatcher(SceneServices::getInstance()->getEventDispatcher()) {
    // The static initialiser runs once in the process, when the first node is built, so the event
    // order is installed before any node can be in a tree.
    static const bool installed = (installNodeEventOrder(), true);
    (void)installed;
}

Node* Node::create() {
    return createAndInit<Node>();
}

bool Node::init() {
    return true;
}

// Children held elsewhere outlive this node, so their parent pointer is cleared before the release
// that may delete them.
Node::~Node() {
    if (!m_children.empty()) noteSceneTreeChanged();
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // A node dropped without clean-up must not leave actions pointing at it.
    stopAllActions();
    m_eventDispatcher->removeEventListenersForTarget(this);
    // The update callback captures this node as a bare pointer, so its schedules must be gone
    // before the memory is.
    m_scheduler->unscheduleAllForTarget(this);
    setGLProgramState(nullptr);
}

// --- tree ------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has, such as one given by setLocalZOrder before it had a
    // parent. A null child passes through to the check in the overload called here.
    addChild(child, child ? child->m_localZOrder : 0);
}

// The parent pointer, list position and cascaded colours are all set before the child enters, so
// its onEnter can already use them. In a parent that is not running, the child enters later, with
// the parent's own onEnter.
void Node::addChild(Node* child, int localZOrder) {
    TIN_ASSERT(child != nullptr, "addChild: null child");
    TIN_ASSERT(child == nullptr || child->m_parent == nullptr, "addChild: child already has a parent");
    TIN_ASSERT(child != this, "addChild: a node cannot be its own child");
    // Repeats the asserted conditions, so a bad call changes nothing where an assertion does not
    // stop the program.
    if (!child || child->m_parent || child == this) return;
    child->retain();
    child->m_parent = this;
    insertChild(child, localZOrder);
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionFinished();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Needs the list already sorted by z-order, and keeps it so. With z-orders 0, 0, 1, a new child of
// 0 goes to index 2, after its equals and before the 1. No reference is taken here, which lets
// reorderChild use it for a child already owned.
void Node::insertChild(Node* child, int localZOrder) {
    noteSceneTreeChanged();
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    // Newest arrival among equal z-orders goes last (draws on top).
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                [](int z, const Node* n) { return z < n->m_localZOrder; });
    m_children.insert(pos, child);
}

// Looks at direct children only. When several share the tag, the first in draw order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    // The topmost ancestor need not be a Scene; for a detached subtree the cast gives nullptr.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Only a direct child passes, which detachChild relies on when it erases the found position
    // without a check.
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child leaves and is cleaned up while its parent pointer is still set, so its callbacks
    // can still reach the parent.
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    noteSceneTreeChanged();
    // Comes last, because it destroys a child that only this parent was holding.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    } else {
        TIN_LOGD("node", "removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// The list is empty while the exit callbacks run, so a child added by one of them goes into the
// fresh list and stays after this call.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may add or remove siblings; take the list first.
    std::vector<Node*> children;
    children.swap(m_children);
    if (!children.empty()) noteSceneTreeChanged();
    for (Node* child : children) {
        if (m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::setLocalZOrder(int localZOrder) {
    if (m_parent) {
        m_parent->reorderChild(this, localZOrder);
    } else {
        // Without a parent there is no list to sort; the value waits for addChild(child) to use
        // it.
        m_localZOrder = localZOrder;
    }
}

// The parent's reference is kept throughout, so no retain or release is needed. Setting the same
// z-order again still moves the child behind its equals in the list, and so on top of them when
// drawn.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    insertChild(child, localZOrder);
}

// --- geometry ----------------------------------------------------------------

void Node::markTransformDirty() {
    m_transformDirty = true;
    m_inverseDirty = true;
}

void Node::setPosition(const Vec2& position) {
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    // An unchanged size does not reach onContentSizeChanged. Otherwise that hook runs after the
    // new size is stored and the transform marked.
    if (size == m_contentSize) return;
    m_contentSize = size;
    markTransformDirty();
    onContentSizeChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, m_scaleY);
}
void Node::setScaleY(float scaleY) {
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setAdditionalTransform(const Mat4& transform) {
    m_additionalTransform = transform;
    m_hasAdditionalTransform = true;
    markTransformDirty();
}

void Node::clearAdditionalTransform() {
    m_hasAdditionalTransform = false;
    markTransformDirty();
}

void Node::computeNodeToParent() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    // Position names the lower-left corner: the anchor sits that far inside.
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    // Applied to a point from right to left: anchor to the origin, scale, rotate, then move. With
    // size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (0, 0) becomes
    // (-50, -25), then (-100, -50), and ends at (100, 50). The negated angle makes positive
    // degrees turn clockwise with y pointing up.
    m_transform = Mat4::translation(origin.x, origin.y, 0) * Mat4::rotationZ(-degreesToRadians(m_rotation)) *
                  Mat4::scaling(m_scaleX, m_scaleY, 1) * Mat4::translation(-anchor.x, -anchor.y, 0);
    // Multiplied on the right, so it acts on the node's own points before the anchor, scale and
    // rotation do.
    if (m_hasAdditionalTransform) m_transform = m_transform * m_additionalTransform;
}

const Mat4& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        computeNodeToParent();
        m_transformDirty = false;
    }
    return m_transform;
}

const Mat4& Node::getParentToNodeTransform() const {
    if (m_inverseDirty) {
        // Goes through the getter, not m_transform, so that a stale matrix is rebuilt before it is
        // inverted. The inverse has its own flag because it is only worked out when asked for.
        if (!getNodeToParentTransform().inverse(&m_inverse)) {
            // A zero scale folds the node to a line; nothing maps back into it.
            m_inverse.setIdentity();
        }
        m_inverseDirty = false;
    }
    return m_inverse;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor goes on the left, since its transform applies after those below it. Nothing is
    // cached here: the cost grows with the node's depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const {
    Mat4 t = getParentToNodeTransform();
    // The inverse of a product reverses its order, so the ancestors go on the right here: a world
    // point passes through the root's inverse first and this node's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t * p->getParentToNodeTransform();
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the lower-left corner: with size 100 x 50 and anchor
    // (0.5, 0.5), the node point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// The upright box around the node's own rectangle, in the parent's space; children are not
// counted. All four corners are compared because a rotation or negative scale can make any of them
// the extreme: 100 x 50 turned by 90 degrees gives 50 x 100.
Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)), t.transformPoint(Vec2(m_contentSize.width, 0)),
                       t.transformPoint(Vec2(0, m_contentSize.height)),
                       t.transformPoint(Vec2(m_contentSize.width, m_contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- colour ------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    // A parent that does not cascade counts as white, which leaves the node's own colour
    // unchanged.
    if (m_parent && m_parent->m_cascadeColor) parentColor = m_parent->m_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by the parent's and rounded down: 128 under 128 gives 16384 / 255 =
    // 64. The colour that was set stays in m_realColor, so repeated updates do not darken it
    // further.
    m_displayedColor = Color3B(static_cast<unsigned char>(m_realColor.r * parentColor.r / 255),
                               static_cast<unsigned char>(m_realColor.g * parentColor.g / 255),
                               static_cast<unsigned char>(m_realColor.b * parentColor.b / 255));
    updateColor();
    if (m_cascadeColor)
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->m_cascadeOpacity) parentOpacity = m_parent->m_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow: 200 under 128 gives 25600 / 255 =
    // 100.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    updateColor();
    if (m_cascadeOpacity)
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    // Switching off passes white, so the children return to their own colours at once. This node's
    // displayed colour does not change either way.
    Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    uint8_t passed = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state == m_programState) return;
    // Retains the new state before releasing the old one, so a state that is kept alive only
    // through the old one survives the swap.
    safeRetain(state);
    safeRelease(m_programState);
    m_programState = state;
}

// --- lifecycle ---------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by one of their callbacks is then entered by
    // addChild, and it is not in the copy below, so it does not enter twice.
    m_running = true;
    // Children may change the list from their callbacks.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // The copy holds references, so a child removed by a sibling's callback is still valid to look
    // at; the parent check then skips it.
    for (auto& child : children)
        if (child->m_parent == this) child->onEnter();
    // The node's own schedules, actions and listeners start only after its children have entered.
    resume();
}

void Node::onEnterTransitionFinished() {
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this) child->onEnterTransitionFinished();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by an exit callback is not entered into
    // a tree that is going away.
    m_running = false;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this) child->onExit();
}

// Reaches the whole subtree and leaves it in place. Event listeners are not removed here; the
// destructor does that.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->cleanup();
}

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform) {
    if (!m_visible) return;
    Mat4 transform = parentTransform * getNodeToParentTransform();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
        m_children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, transform);
}

void Node::draw(Renderer*, const Mat4&) {}

// --- scheduling --------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Outside a running tree the update starts paused, and resume() in onEnter sets it going; the
    // other schedule calls pass the same flag.
    m_scheduler->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    m_scheduler->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_scheduler->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    m_scheduler->schedule(callback, this, 0.0f, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    m_scheduler->unscheduleAllForTarget(this);
}

// Affects this node only, not its children; onExit reaches those by its own recursion. The running
// flag stays as it is, so something scheduled on a running node after a direct pause() does not
// start paused.
void Node::pause() {
    m_scheduler->pauseTarget(this);
    pauseActions();
    m_eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_scheduler->resumeTarget(this);
    resumeActions();
    m_eventDispatcher->resumeEventListenersForTarget(this);
}

}  // namespace tin
