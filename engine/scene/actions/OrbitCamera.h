#pragma once
// Turns a node in 3D, seen through a perspective, as if a camera circled
// around it: the page turn of a book. The node turns about the axis through
// its anchor point that lies in the screen plane; with angle X = 0 that axis
// is vertical, so angle Z = 90 shows the node edge-on (every x collapses onto
// the anchor) and a positive angle brings the part right of the anchor
// toward the viewer (a negative one the part left of it). Angle X turns the
// axis itself: 90 makes it horizontal (the top comes toward the viewer).
//
// The eye looks at the anchor from eyeDistance() * (1 + radius): radius 0 is
// the standard 60-degree view of the 640-unit design height, larger radii
// flatten the perspective. Angles are in degrees. The transform is set as the
// node's additional transform and stays there when the action ends.
#include "engine/base/Math.h"
#include "engine/scene/actions/ActionInterval.h"

namespace tin {

// The transform of a node turned by angleZ about the in-plane axis picked by
// angleX, through `anchor` (node coordinates), seen from `eyeDistance`.
Mat4 orbitTransform(const Vec2& anchor, float angleZDegrees, float angleXDegrees, float eyeDistance);

class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    OrbitCamera* clone() const override;
    // The same turn travelled backwards.
    OrbitCamera* reverse() const override;
    void update(float t) override;

    // The distance of the standard view; 640 / (2 tan 30 deg) by default.
    static float eyeDistance();
    static void setEyeDistance(float distance);

private:
    float m_radius = 0, m_deltaRadius = 0;
    float m_angleZ = 0, m_deltaAngleZ = 0;
    float m_angleX = 0, m_deltaAngleX = 0;
};

}  // namespace tin
