#pragma once
// A skeletal-animation node made from registered data (ArmatureDataManager):
// its bones are its children, drawn in bone z order, each showing one of its
// displays; getAnimation() plays the movements.
//
// The content size is the bounding box of the setup pose, and the default
// anchor point is where the armature's own origin lies in that box, so a
// new armature placed at p has its origin at p; another anchor point puts
// that point of the box at p instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace tin {

class Armature : public Node {
public:
    // Null (logged) when no registered data has an armature of that name.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return m_animation.get(); }
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return m_data; }

    Bone* getBone(const std::string& name) const;
    Bone* getBoneByIndex(int index) const;
    const std::vector<Bone*>& getBones() const { return m_bones; }

    void update(float dt) override;
    // Recomputes every bone's transform from the bone chain (after poses
    // changed).
    void updateBoneTransforms();

private:
    void measureSetupPose();

    std::shared_ptr<const ArmatureData> m_data;
    std::vector<Bone*> m_bones;  // children; index = bone index
    std::unique_ptr<ArmatureAnimation> m_animation;
    Vec2 m_origin;  // where the bone space's origin sits in node space
};

// A bone's transform relative to its parent bone.
Mat4 boneLocalTransform(const BonePose& pose);

}  // namespace tin
