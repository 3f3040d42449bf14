/*
 * Builds a node tree from shared skeleton data and turns bone poses into transforms. init() makes
 * one Bone per data entry in data order, so a bone index means the same in m_bones, in the data
 * and in the animation's pose lists. Each frame update() hands over to the animation, which sets
 * the poses and then calls updateBoneTransforms() to make them visible.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace tin {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
}

// Scales first, then rotates, then moves. The pose's angle is in clockwise degrees, so it is
// negated and turned into radians: 90 becomes about -1.571.
Mat4 boneLocalTransform(const BonePose& pose) {
    return Mat4::translation(pose.x, pose.y, 0) * Mat4::rotationZ(-pose.rotation * kDegrees) *
           Mat4::scaling(pose.scaleX, pose.scaleY, 1);
}

Armature* Armature::create(const std::string& name) {
    return createAndInit<Armature>(name);
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    m_data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!m_data) {
        TIN_LOGE("armature", "no animation data registered for armature \"%s\"", name.c_str());
        return false;
    }
    setName(name);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (size_t i = 0; i < m_data->bones.size(); ++i) {
        Bone* bone = Bone::create(&m_data->bones[i], this);
        if (!bone) return false;
        m_bones.push_back(bone);
        addChild(bone, m_data->bones[i].z);
    }
    m_animation = std::make_unique<ArmatureAnimation>(this);
    measureSetupPose();
    // Needed again because measuring has just changed m_origin, which shifts every root bone.
    updateBoneTransforms();
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    int index = m_data->boneIndex(name);
    return index < 0 ? nullptr : m_bones[index];
}

Bone* Armature::getBoneByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(m_bones.size()) ? m_bones[index] : nullptr;
}

void Armature::update(float dt) {
    m_animation->update(dt);
}

void Armature::updateBoneTransforms() {
    std::vector<Mat4> world(m_bones.size());
    const Mat4 origin = Mat4::translation(m_origin.x, m_origin.y, 0);
    // One pass is enough because a parent precedes its children, so world[parent] is already
    // final. Bones are all direct children of the armature, hence each receives the whole chain's
    // product and not just its local part.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        int parent = m_data->bones[i].parent;
        world[i] = (parent >= 0 ? world[parent] : origin) * boneLocalTransform(m_bones[i]->getPose());
        m_bones[i]->setAdditionalTransform(world[i]);
    }
}

// The setup pose's bounding box becomes the content size; the origin is
// moved so that the box starts at (0, 0) and the default anchor marks where
// the bone space's origin now lies.
void Armature::measureSetupPose() {
    // Measured with a zero origin, so the corners come out in plain bone space.
    m_origin = Vec2::ZERO;
    updateBoneTransforms();
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (Bone* bone : m_bones) {
        Node* display = bone->getCurrentDisplay();
        if (!display) continue;
        const Size size = display->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        const Mat4 m = bone->getNodeToParentTransform() * display->getNodeToParentTransform();
        for (const Vec2& corner :
             {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
            Vec2 p = m.transformPoint(corner);
            // The first corner seeds the box. Starting from the zeros would stretch it to include
            // (0, 0) even when no display reaches there.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!any) return;
    const Size box(maxX - minX, maxY - minY);
    // With corners from x -20 to 60 and y 0 to 100, the box is 80 by 100, the origin moves to (20,
    // 0) and the anchor becomes (0.25, 0).
    m_origin = Vec2(-minX, -minY);
    setContentSize(box);
    setAnchorPoint(Vec2(box.width > 0 ? -minX / box.width : 0, box.height > 0 ? -minY / box.height : 0));
}

}  // namespace tin
