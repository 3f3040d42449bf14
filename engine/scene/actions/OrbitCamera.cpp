#include "engine/scene/actions/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tin {

namespace {
constexpr float kPi = 3.14159265358979f;
float g_eyeDistance = 554.256f;  // 320 / tan(30 deg)
// The eye never comes closer than this share of the standard distance.
constexpr float kNearestEye = 0.05f;

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}
}  // namespace

Mat4 orbitTransform(const Vec2& anchor, float angleZDegrees, float angleXDegrees, float eyeDistance) {
    const float x = radians(angleXDegrees);
    // Turn the axis onto the vertical, lift the right side toward the viewer
    // (a turn about -y), and turn the axis back.
    Mat4 turn = Mat4::rotationZ(x) * Mat4::rotationY(-radians(angleZDegrees)) * Mat4::rotationZ(-x);
    // Project onto the screen plane from the eye at +z: w = 1 - z / d. The
    // depth is flattened so nothing leaves the 2D depth range.
    Mat4 perspective;
    perspective.m[2 * 4 + 2] = 0;
    perspective.m[2 * 4 + 3] = -1.0f / eyeDistance;
    return Mat4::translation(anchor.x, anchor.y, 0) * perspective * turn *
           Mat4::translation(-anchor.x, -anchor.y, 0);
}

float OrbitCamera::eyeDistance() {
    return g_eyeDistance;
}

void OrbitCamera::setEyeDistance(float distance) {
    if (!(distance > 0)) {
        TIN_LOGW("tin", "action: eye distance %f ignored", distance);
        return;
    }
    g_eyeDistance = distance;
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createAndInit<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                      deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX) {
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    return initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(m_duration, m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    return create(m_duration, m_radius + m_deltaRadius, -m_deltaRadius, m_angleZ + m_deltaAngleZ,
                  -m_deltaAngleZ, m_angleX + m_deltaAngleX, -m_deltaAngleX);
}

void OrbitCamera::update(float t) {
    if (!m_target) return;
    float radius = m_radius + m_deltaRadius * t;
    float distance = g_eyeDistance * std::max(kNearestEye, 1.0f + radius);
    Vec2 anchor = m_target->getAnchorPointInPoints();
    m_target->setAdditionalTransform(
        orbitTransform(anchor, m_angleZ + m_deltaAngleZ * t, m_angleX + m_deltaAngleX * t, distance));
}

}  // namespace tin
