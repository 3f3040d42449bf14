/*
 * Keeps a bone's display nodes, shows the one at the current index and tints them. init makes the
 * nodes from the bone data, setPose then applies each new pose, and the game can add, remove or
 * switch displays in between. Each entry of m_displays is also a child node, so the methods change
 * both together, and showDisplay runs again after a change of list or index.
 */
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureResources.h"
#include "engine/base/Log.h"

namespace tin {

Bone* Bone::create(const BoneData* data, Armature* armature) {
    return createAndInit<Bone>(data, armature);
}

bool Bone::init(const BoneData* data, Armature* armature) {
    if (!Node::init() || !data) return false;
    // Borrowed: the bone data must outlive this node.
    m_data = data;
    m_armature = armature;
    setName(data->name);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (const DisplayData& display : data->displays) {
        RefPtr<Node> node = createDisplayNode(display, armature->getArmatureData()->directory);
        m_displays.push_back(node);
        addChild(node.get());
    }
    m_pose = data->setup;
    m_displayIndex = data->setup.display;
    showDisplay();
    tintDisplays();
    return true;
}

Bone* Bone::getParentBone() const {
    return m_data->parent >= 0 ? m_armature->getBoneByIndex(m_data->parent) : nullptr;
}

void Bone::setPose(const BonePose& pose) {
    // Compared with the last pose, not with m_displayIndex, so a display chosen by the game lasts.
    // With pose display 0 and the game's choice 2, further poses of 0 keep 2 and a pose of 1
    // switches to 1.
    const bool displayChanged = pose.display != m_pose.display;
    const bool tintChanged = pose.color != m_pose.color || pose.opacity != m_pose.opacity;
    m_pose = pose;
    if (displayChanged) {
        m_displayIndex = pose.display;
        showDisplay();
    }
    if (tintChanged || displayChanged) tintDisplays();
}

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= static_cast<int>(m_displays.size())) return nullptr;
    return m_displays[index].get();
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        TIN_LOGW("armature", "bone \"%s\": null display ignored", m_data->name.c_str());
        return;
    }
    RefPtr<Node> keep(display);
    // A negative index appends too: with two displays, -1 and 5 both put the new one at 2.
    if (index < 0 || index >= static_cast<int>(m_displays.size())) {
        m_displays.emplace_back(display);
    } else {
        removeChild(m_displays[index].get(), true);
        m_displays[index] = keep;
    }
    addChild(display);
    showDisplay();
    tintDisplays();
}

bool Bone::addDisplayImage(const std::string& imagePath, int index) {
    DisplayData data;
    data.kind = DisplayData::Kind::Image;
    data.name = imagePath;
    if (index >= 0 && index < static_cast<int>(m_data->displays.size())) {
        // Keep where the replaced picture sat.
        const DisplayData& old = m_data->displays[index];
        data.offset = old.offset;
        data.rotation = old.rotation;
        data.scaleX = old.scaleX;
        data.scaleY = old.scaleY;
        data.anchor = old.anchor;
    }
    RefPtr<Node> node = createDisplayNode(data, m_armature->getArmatureData()->directory);
    if (!isLoadedDisplay(node.get())) return false;
    addDisplay(node.get(), index);
    return true;
}

void Bone::removeDisplay(int index) {
    if (!getDisplay(index)) return;
    removeChild(m_displays[index].get(), true);
    m_displays.erase(m_displays.begin() + index);
    // Later displays have moved down by one, so visibility is worked out again for the same index.
    showDisplay();
}

void Bone::changeDisplayWithIndex(int index) {
    m_displayIndex = index;
    showDisplay();
    tintDisplays();
}

void Bone::showDisplay() {
    for (size_t i = 0; i < m_displays.size(); ++i)
        m_displays[i]->setVisible(static_cast<int>(i) == m_displayIndex);
}

void Bone::tintDisplays() {
    // Only the pose's tint is set here; the bone's own colour reaches the displays by cascading.
    for (auto& display : m_displays) {
        display->setColor(m_pose.color);
        display->setOpacity(m_pose.opacity);
    }
}

}  // namespace tin
