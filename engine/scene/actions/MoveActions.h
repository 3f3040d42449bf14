#pragma once
// Moves: straight (by / to) and along a cubic Bézier curve (by / to).
//
// The "by" moves are relative and add up: each frame they add the change of
// their own path to wherever the node is, so two moves at once (or a move
// while something else shifts the node) combine. The "to" moves own the
// position: they go from where the node was at the start to the end point
// and end exactly there.
#include "engine/base/Math.h"
#include "engine/scene/actions/ActionInterval.h"

namespace tin {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;  // where this move last put the node
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

// Cubic Bézier: the curve starts at the node, bends toward the two control
// points and ends at the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Point of the cubic from p0 through controls c1, c2 to p3 at t.
Vec2 bezierAt(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t);

// Control points and end relative to the start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    // The same curve travelled backwards from its end.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

// Control points and end in the parent's coordinates.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig m_config;
    Vec2 m_start;
};

}  // namespace tin
