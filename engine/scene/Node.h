#pragma once
// The scene-graph node: a tree of children ordered by z-order, a 2D transform
// (position, anchor point, content size, scale, rotation) kept as a 4x4
// matrix so that a camera orbit can tilt a node in 3D, colour and opacity,
// lifecycle callbacks, and per-node scheduling, actions and event listeners.
//
// Coordinates are design units; y grows upwards. A node's own space has its
// origin at the lower-left corner of its content rectangle.
//
// Children are kept sorted by (local z-order, order of arrival): among equal
// z-orders a later-added (or later re-ordered) child draws on top. Children
// with a negative z-order draw before their parent, the others after it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin {

class Action;
class ActionManager;
class EventDispatcher;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Prefer create(); the constructor is public so that createAndInit<T>
    // works for subclasses.
    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    // A direct child only (no search below the children).
    Node* getChildByName(const std::string& name) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // `cleanup` also stops the node's actions and timers (recursively); pass
    // false only when the node will be added elsewhere.
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    virtual void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // Untyped data the game attaches (not owned).
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // --- geometry -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // Normalized (0..1) within the content size; scaling and rotation happen
    // around it and, unless ignored, the position places it.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When true the position places the lower-left corner instead of the
    // anchor point (scenes and layers start that way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (scale x and y are expected to be equal when this is used).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // An extra transform applied in the node's own space after its 2D
    // transform (a camera orbit puts a look-at and perspective matrix here);
    // it may be projective.
    void setAdditionalTransform(const Mat4& transform);
    void clearAdditionalTransform();
    bool hasAdditionalTransform() const { return m_hasAdditionalTransform; }

    // --- transforms -----------------------------------------------------
    const Mat4& getNodeToParentTransform() const;
    const Mat4& getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- colour ---------------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    // The colour drawn: own colour times the parent's displayed colour when
    // the parent cascades its colour.
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // The program (with its uniforms) the node draws with; retained.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return m_programState; }

    // --- lifecycle ------------------------------------------------------
    // Called when the node (or an ancestor) enters the running scene.
    virtual void onEnter();
    // Called after onEnter once the scene has been shown (scenes change
    // without transitions, so right after onEnter).
    virtual void onEnterTransitionFinished();
    virtual void onExit();
    // Stops actions and timers, recursively.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- drawing --------------------------------------------------------
    // Queues the drawing of this node and its children in draw order.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform);
    // Queues this node's own drawing; `transform` is its node-to-world
    // transform (the projection is on the renderer's stack).
    virtual void draw(Renderer* renderer, const Mat4& transform);

    // --- scheduling -----------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0: every frame) until unscheduled.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses / resumes timers, actions and event listeners of this node.
    void pause();
    void resume();

    Scheduler* getScheduler() const { return m_scheduler; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    // --- actions --------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    ActionManager* getActionManager() const { return m_actionManager; }

protected:
    // Called whenever the displayed colour or opacity changed.
    virtual void updateColor() {}
    // Called when the content size changed (after it is stored).
    virtual void onContentSizeChanged() {}
    void markTransformDirty();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void updateCascadeColor();
    void updateCascadeOpacity();
    void computeNodeToParent() const;
    void pauseActions();
    void resumeActions();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    void* m_userData = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    bool m_hasAdditionalTransform = false;
    Mat4 m_additionalTransform;
    mutable Mat4 m_transform;
    mutable Mat4 m_inverse;
    mutable bool m_transformDirty = true;
    mutable bool m_inverseDirty = true;

    Color3B m_realColor = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;
    GLProgramState* m_programState = nullptr;

    bool m_running = false;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;

    friend class Director;
};

}  // namespace tin
