#pragma once
// One bone of an armature: a node (a direct child of its armature, drawn in
// the bone's z order) whose transform the armature sets from the bone chain
// every frame, and whose children are its displays, one shown at a time.
//
// The bone's own colour and opacity (setColor / setOpacity) tint its
// displays on top of the colour the animation gives them, so a colour set by
// the game survives the key frames.
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Node.h"

namespace tin {

class Armature;

class Bone : public Node {
public:
    static Bone* create(const BoneData* data, Armature* armature);
    using Node::init;
    bool init(const BoneData* data, Armature* armature);

    const BoneData& getBoneData() const { return *m_data; }
    Armature* getArmature() const { return m_armature; }
    Bone* getParentBone() const;

    // The animation's pose for this frame: key-frame colour and opacity go
    // to the displays; a changed display index switches the display.
    void setPose(const BonePose& pose);
    const BonePose& getPose() const { return m_pose; }

    // Puts `display` at `index` (replacing what was there; an index past the
    // end appends). Re-skinning: addDisplay(newSkin, 0).
    void addDisplay(Node* display, int index);
    // Adds an image display at `index` (see addDisplay); false when the
    // image cannot be loaded.
    bool addDisplayImage(const std::string& imagePath, int index);
    void removeDisplay(int index);
    // Shows display `index` (-1: none) until a key frame changes it.
    void changeDisplayWithIndex(int index);
    int getDisplayIndex() const { return m_displayIndex; }
    Node* getDisplay(int index) const;
    Node* getCurrentDisplay() const { return getDisplay(m_displayIndex); }
    size_t getDisplayCount() const { return m_displays.size(); }

private:
    void showDisplay();
    void tintDisplays();

    const BoneData* m_data = nullptr;
    Armature* m_armature = nullptr;
    BonePose m_pose;
    int m_displayIndex = -1;
    std::vector<RefPtr<Node>> m_displays;
};

}  // namespace tin
