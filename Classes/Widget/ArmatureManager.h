#pragma once
// A character made of several skeletal animations placed at one spot, of
// which exactly one shows at a time. switchArmature() hides them all and
// shows and plays the next one by the rules of ArmaturePicker; the scene
// calls it whenever the visible animation has finished, and the talk
// scheduler holds the character in its talking animation (index 4) with
// setKeepTalking while it speaks.
//
// The armatures are children of the nodes given to add(); the manager keeps
// plain pointers to them, so it must not outlive their scene. It is shared
// through a std::shared_ptr (std::make_shared) by the scene, the loading
// layer and the talk scheduler. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "Widget/ArmaturePicker.h"
#include "engine/base/Math.h"

namespace tin {
class Armature;
class Node;
}  // namespace tin

class ArmatureManager {
public:
    ArmatureManager();

    // Given to the armatures added from now on (those already added keep theirs).
    void setScale(float scale) { m_scale = scale; }
    void setAnchorPoint(const tin::Vec2& anchor) { m_anchorPoint = anchor; }
    void setPosition(const tin::Vec2& position) { m_position = position; }
    const tin::Vec2& getPosition() const { return m_position; }
    void setLocalZOrder(int z) { m_localZOrder = z; }

    // Registers the animation data `file` (synchronously), creates the
    // armature named like the file up to ".ExportJson", places it at the
    // stored position + offset with the stored scale, anchor and z-order
    // and adds it to `parent`. Null (logged, nothing added) when the file or
    // the armature cannot be loaded.
    tin::Armature* add(const std::string& file, tin::Node* parent, const tin::Vec2& offset);
    tin::Armature* add(const std::string& file, tin::Node* parent) { return add(file, parent, tin::Vec2()); }

    // Stops and hides every armature, then shows the next one and plays its
    // animation 0 with its own loop setting.
    void switchArmature();

    // In index order (the order of add).
    std::vector<tin::Armature*>& getArmatures() { return m_armatures; }
    // The armature shown by the last switch, or -1.
    int getShownIndex() const { return m_shown; }

    void setKeepTalking(bool keep) { m_picker.setKeepTalking(keep); }
    bool isKeepTalking() const { return m_picker.isKeepTalking(); }
    void setVoiceStart(int start) { m_picker.setVoiceStart(start); }
    const ArmaturePicker& getPicker() const { return m_picker; }

    // The random sources of the picks (the game's uniform integers and a
    // drand-style number by default); tests make them repeatable.
    void setRandom(ArmaturePicker::RandomBetween between, ArmaturePicker::RandomNumber number);

    // The armature name of an animation data file: `file` up to its first
    // ".ExportJson" (all of it when there is none).
    static std::string armatureNameFor(const std::string& file);

private:
    void show(int index);

    float m_scale = 1.0f;
    tin::Vec2 m_anchorPoint{0.5f, 0.5f};
    tin::Vec2 m_position;
    int m_localZOrder = 0;
    std::vector<tin::Armature*> m_armatures;
    ArmaturePicker m_picker;
    int m_shown = -1;
};
