/*
 * Creates the armatures of a character and switches which one is visible. add() appends to the
 * list whose positions are the indices ArmaturePicker chooses from, so the order of the add()
 * calls decides which animation plays which role. switchArmature() asks the picker for an index,
 * hides the whole set and lets show() reveal one.
 */
#include "ArmatureManager.h"

#include <cstdlib>
#include <utility>

#include "Widget/UITools.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "armature";
constexpr const char* kDataExtension = ".ExportJson";
}  // namespace

ArmatureManager::ArmatureManager()
    : m_picker([](int low, int high) { return quickRandom(low, high); }, [] { return lrand48(); }) {}

void ArmatureManager::setRandom(ArmaturePicker::RandomBetween between, ArmaturePicker::RandomNumber number) {
    m_picker.setRandom(std::move(between), std::move(number));
}

std::string ArmatureManager::armatureNameFor(const std::string& file) {
    // "bear.ExportJson" gives "bear". Without the extension find() returns npos and substr() keeps
    // the whole name; a directory in front stays as well.
    return file.substr(0, file.find(kDataExtension));
}

tin::Armature* ArmatureManager::add(const std::string& file, tin::Node* parent, const tin::Vec2& offset) {
    if (!parent) {
        TIN_LOGE(kTag, "armature of \"%s\" not added: no parent", file.c_str());
        return nullptr;
    }
    // The data has to be registered before an armature can be created from it by name.
    if (!tin::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) {
        TIN_LOGE(kTag, "armature of \"%s\" not added: its data did not load", file.c_str());
        return nullptr;
    }
    tin::Armature* armature = tin::Armature::create(armatureNameFor(file));
    if (!armature) return nullptr;
    armature->setScale(m_scale);
    armature->setAnchorPoint(m_anchorPoint);
    armature->setPosition(m_position + offset);
    parent->addChild(armature);
    armature->setLocalZOrder(m_localZOrder);
    m_armatures.push_back(armature);
    return armature;
}

void ArmatureManager::switchArmature() {
    int next = m_picker.pick(static_cast<int>(m_armatures.size()));
    // Keeping the current one still stops it below and plays it again from the start. Before the
    // first successful switch m_shown is -1, so nothing is shown.
    if (next == ArmaturePicker::kKeepCurrent) next = m_shown;
    for (tin::Armature* armature : m_armatures) {
        armature->getAnimation()->stop();
        armature->setVisible(false);
    }
    // m_shown may come from an earlier switch and getArmatures() lets callers change the list, so
    // the index is checked again.
    if (next >= 0 && next < static_cast<int>(m_armatures.size())) show(next);
}

void ArmatureManager::show(int index) {
    tin::Armature* armature = m_armatures[index];
    armature->setVisible(true);
    armature->getAnimation()->playWithIndex(0);
    m_shown = index;
}
