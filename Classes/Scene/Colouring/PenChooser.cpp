/*
 * Runs a tray of two lists that share one place: the pens, and a clone filled with the colours or
 * patterns of the chosen pen. load comes first and builds the pens; choosePen then either raises a
 * pen or slides the pens away and the colours in, and resumePensList undoes that slide. Both lists
 * begin with a spacer, so pen or colour n (from 1) is list item n and its armature is entry n - 1.
 * Armatures rest in the movement "static", to which waves and blinks return.
 */
#include "Scene/Colouring/PenChooser.h"

#include <string>

#include "Model/TNBrushManager.h"
#include "Widget/AudioHelper.h"
#include "Widget/TrayArrow.h"
#include "Widget/TrayEnd.h"
#include "Widget/UITools.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace {

// Tags on a pen's item that tell backToOffset whether there is a raise to undo.
const int kRaisedTag = 333;
const int kLoweredTag = 111;
const float kRaise = 15.0f;
const float kSlide = 80.0f;
const float kSlideTime = 0.3f;
const float kLeadingSpacer = 40.0f;
const float kTrailingSpacer = 100.0f;
const float kScrollInset = 46.0f;
const float kScrollRoom = 550.0f;
const float kBlinkChance = 0.7f;

tin::Color3B bytes(const tin::Color4F& colour) {
    const tin::Color4B b(colour);
    return tin::Color3B(b.r, b.g, b.b);
}

// Armature entries may be null when an animation could not be made, so null is passed over here.
void play(tin::Armature* armature, const std::string& movement) {
    if (armature) armature->getAnimation()->play(movement);
}

// A pen's item: in the pens list, or pinned at the tray's end.
tin::ui::Widget* penItem(tin::ui::ListView* pens, int pen, bool pinned) {
    // The leading spacer is item 0, which is why the pen number serves as the index unchanged.
    if (!pinned) return pens->getItem(pen);
    auto* end = dynamic_cast<TrayEnd*>(pens->getParent()->getChildByName(TrayEnd::kName));
    return end ? end->item() : nullptr;
}

}  // namespace

bool PenChooser::load(tin::ui::Widget* uiRoot, tin::ui::Button* refresh, tin::Node* timers,
                      const tin::ui::TouchCallback& onPen, const tin::ui::TouchCallback& onColour) {
    m_refreshButton = refresh;
    m_timers = timers;
    m_onColour = onColour;
    m_pensList = uiRoot ? tin::ui::seekWidget<tin::ui::ListView>(uiRoot, "pens") : nullptr;
    if (!m_pensList) return false;
    m_pensList->setClippingEnabled(false);
    // Cloned before spacers and pens are pushed, so the copy does not take them along.
    m_coloursList = dynamic_cast<tin::ui::ListView*>(m_pensList->clone());
    m_coloursList->setVisible(false);
    // Hidden and 80 lower, so that the slide up by 80 ends exactly where the pens list stood: pens
    // at y 100, colours at 20, then 100.
    m_coloursList->setPosition(m_pensList->getPosition() - tin::Vec2(0, kSlide));
    m_pensList->getParent()->addChild(m_coloursList, m_pensList->getLocalZOrder());
    indent(m_pensList, true);
    for (int pen = 1; pen <= kPens; ++pen) pushPenItem(pen, onPen);
    indent(m_pensList, false);
    if (TrayArrow* more = TrayArrow::create(m_pensList, m_coloursList))
        m_pensList->getParent()->addChild(more, m_pensList->getLocalZOrder() + 1);
    return true;
}

void PenChooser::pushPenItem(int pen, const tin::ui::TouchCallback& onPen) {
    tin::ui::Layout* item = tin::ui::Layout::create();
    item->setName(std::to_string(pen));
    item->setTouchEnabled(true);
    item->addTouchEventListener(onPen);
    const BrushManager::BrushStroke brush = BrushManager::getInstance()->getBrush(pen);
    item->setContentSize(brush.size);
    // The bucket, the last pen, is pinned at the tray's visible end: in view
    // without a swipe at every window shape.
    if (pen != kPens) {
        m_pensList->pushBackCustomItem(item);
    } else if (TrayEnd* end = TrayEnd::create(m_pensList, item)) {
        m_pensList->getParent()->addChild(end, m_pensList->getLocalZOrder() + 1);
    }
    tin::Armature* armature = addItemArmature(item, brush);
    // Pushed even when null: skipping a missing armature would shift the entries of the pens after
    // it.
    m_penArmatures.push_back(armature);
}

// The armature of a pen or colour item, resting at the brush's offset in the
// item; none (logged) when its animation file is missing.
tin::Armature* PenChooser::addItemArmature(tin::ui::Widget* item, const BrushManager::BrushStroke& brush) {
    // The animation file must be registered before the armature can be built from its name.
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfo(brush.name + ".ExportJson");
    tin::Armature* armature = quickGetAnimation(1, brush.name, brush.offset);
    if (armature) item->addChild(armature);
    return armature;
}

// Works on the armatures load has made, so it does nothing before that. Only the bones listed in
// the brush's changes are tinted; pens without a colour keep their own look.
void PenChooser::colourPens() {
    BrushManager* brushes = BrushManager::getInstance();
    for (int pen = 1; pen <= static_cast<int>(m_penArmatures.size()); ++pen) {
        const BrushManager::BrushStroke brush = brushes->getBrush(pen);
        tin::Armature* armature = m_penArmatures[pen - 1];
        if (!brush.color || !armature) continue;
        const tin::Color3B colour = bytes(brushes->getOrigianlColor(pen));
        for (const std::string& bone : brush.changes)
            if (tin::Bone* b = armature->getBone(bone)) b->setColor(colour);
    }
}

// Spacers count as list items: 12 colours make 14 items, with the colours at 1 to 12, hence the
// loops that end at items - 2.
void PenChooser::indent(tin::ui::ListView* list, bool leading) {
    tin::ui::Layout* spacer = tin::ui::Layout::create();
    spacer->setContentSize(
        tin::Size(leading ? kLeadingSpacer : kTrailingSpacer, list->getContentSize().height));
    list->pushBackCustomItem(spacer);
}

// The brush is put in hand first, because the colours list is built from the manager's state.
// m_currentPen changes last: raisePen and backToOffset still need the previous pen to lower it.
// Choosing the same plain pen again changes nothing, while a pen with colours opens its list each
// time.
void PenChooser::choosePen(int pen) {
    BrushManager* brushes = BrushManager::getInstance();
    brushes->useBrush(pen);
    const BrushManager::BrushStroke brush = brushes->getBrush(pen);
    if (brush.color || brush.select) {
        createColorsList(pen);
        backToOffset();
    } else if (m_currentPen != pen) {
        raisePen(pen);
    }
    m_currentPen = pen;
}

void PenChooser::raisePen(int pen) {
    if (!m_pensList) return;
    if (m_currentPen != 0) {
        if (tin::ui::Widget* old = penItem(m_pensList, m_currentPen, m_currentPen == kPens)) {
            // A raise still under way would go on moving the item after the reset, and its pending
            // wave would start on a pen no longer chosen.
            old->stopAllActions();
            old->setPositionY(0);
        }
        play(penArmature(m_currentPen), "static");
    }
    tin::ui::Widget* item = penItem(m_pensList, pen, pen == kPens);
    if (!item) return;
    item->setTag(kRaisedTag);
    tin::Armature* armature = penArmature(pen);
    item->runAction(tin::Sequence::create(tin::MoveBy::create(kSlideTime, tin::Vec2(0, kRaise)),
                                          tin::CallFunc::create([this, armature] { wave(armature); })));
}

// Null for 0 (no pen) and for numbers past the end; pen 1 is entry 0.
tin::Armature* PenChooser::penArmature(int pen) const {
    return pen >= 1 && pen <= static_cast<int>(m_penArmatures.size()) ? m_penArmatures[pen - 1] : nullptr;
}

// Takes the list item's index, so both spacers give null.
tin::Armature* PenChooser::colourArmature(int item) const {
    return item >= 1 && item <= static_cast<int>(m_colourArmatures.size()) ? m_colourArmatures[item - 1]
                                                                           : nullptr;
}

// The callback brings the armature back to "static" when the wave ends; without it
// playIdleAnimation would not pick this armature again.
void PenChooser::wave(tin::Armature* armature) {
    if (!armature) return;
    armature->getAnimation()->play("wave");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](tin::Armature* a, tin::MovementEventType type, const std::string&) {
            onMovementToStatic(a, type);
        });
}

void PenChooser::backToOffset() {
    if (!m_pensList) return;
    tin::ui::Widget* item = penItem(m_pensList, m_currentPen, m_currentPen == kPens);
    // Only a raised pen is moved, as the relative move would sink a resting one below the row.
    // When m_currentPen is 0 the item is the leading spacer, which carries no raised tag.
    if (!item || item->getTag() != kRaisedTag) return;
    item->setTag(kLoweredTag);
    item->runAction(tin::MoveBy::create(kSlideTime, tin::Vec2(0, -kRaise)));
}

// The kinds told apart here must match those in makeColor, which fills the items this count
// creates.
int PenChooser::colourItemCount(const BrushManager::BrushStroke& brush) const {
    BrushManager* brushes = BrushManager::getInstance();
    if (brush.kind == BrushManager::Kind::RollerBrush)
        return static_cast<int>(brushes->getPatternSelects().size());
    if (brush.kind == BrushManager::Kind::GoldPen)
        return static_cast<int>(brushes->getGoldPenColors().size());
    return static_cast<int>(brushes->getColors().size());
}

void PenChooser::createColorsList(int pen) {
    if (!m_pensList || !m_coloursList) return;
    m_pensList->setVisible(false);
    // Slides are relative: each one down here relies on resumePensList's slide up, and the colours
    // list moves the opposite way each time.
    m_pensList->runAction(tin::MoveBy::create(kSlideTime, tin::Vec2(0, -kSlide)));
    m_pensEnabled = false;
    if (m_refreshButton) m_refreshButton->setVisible(true);

    // The entries point into items that removeAllItems is about to drop, so they are cleared along
    // with them.
    m_colourArmatures.clear();
    m_coloursList->removeAllItems();
    indent(m_coloursList, true);
    const BrushManager::BrushStroke brush = BrushManager::getInstance()->getBrush(pen);
    const int count = colourItemCount(brush);
    for (int k = 0; k < count; ++k) {
        tin::ui::Layout* item = tin::ui::Layout::create();
        // The name is the index from 0, which onColorPen reads back with stoi.
        item->setName(std::to_string(k));
        item->setTouchEnabled(true);
        item->addTouchEventListener(m_onColour);
        item->setContentSize(brush.size);
        m_coloursList->pushBackCustomItem(item);
        m_colourArmatures.push_back(addItemArmature(item, brush));
    }
    indent(m_coloursList, false);
    // One more than the chosen index because of the leading spacer: index 4 is item 5.
    m_currentColourItem = BrushManager::getInstance()->getChooseIndex() + 1;

    m_coloursList->setVisible(true);
    m_coloursList->setTouchEnabled(false);
    m_coloursList->runAction(tin::Sequence::create(tin::MoveBy::create(kSlideTime, tin::Vec2(0, kSlide)),
                                                   tin::CallFunc::create([this] { coloursListArrived(); })));
    // Put off to the timer because makeColor reads m_currentPen, which choosePen sets after this
    // method returns.
    if (m_timers) m_timers->scheduleOnce([this](float dt) { makeColor(dt); }, 0.0f, "GameScene::makeColor");
}

// Runs when the slide has ended. Until then m_coloursShown is false and onColorPen ignores picks,
// so no item is raised while the list is moving.
void PenChooser::coloursListArrived() {
    m_coloursShown = true;
    m_coloursList->setTouchEnabled(true);
    if (tin::ui::Widget* chosen = m_coloursList->getItem(m_currentColourItem))
        chosen->setPositionY(chosen->getPositionY() + kRaise);
}

void PenChooser::makeColor(float) {
    if (!m_coloursList) return;
    BrushManager* brushes = BrushManager::getInstance();
    const BrushManager::Kind inHand = brushes->getBrush().kind;
    const BrushManager::BrushStroke pen = brushes->getBrush(m_currentPen);
    const int items = static_cast<int>(m_coloursList->getItems().size());
    // i is the list item and c the colour's index: item 1 takes colour 0, but the roller pictures
    // are numbered like the items, so it shows roller1.png.
    for (int i = 1; i <= items - 2; ++i) {
        tin::Armature* armature = colourArmature(i);
        if (!armature) continue;
        const int c = i - 1;
        for (const std::string& name : pen.changes) {
            tin::Bone* bone = armature->getBone(name);
            if (!bone) continue;
            if (inHand == BrushManager::Kind::GoldPen) {
                if (c < static_cast<int>(brushes->getGoldPenColors().size()))
                    bone->setColor(bytes(brushes->getGoldPenColors()[c]));
            } else if (inHand == BrushManager::Kind::RollerBrush) {
                bone->addDisplayImage("game/roller/roller" + std::to_string(i) + ".png", 0);
            } else if (c < static_cast<int>(brushes->getColors().size())) {
                bone->setColor(bytes(brushes->getColors()[c]));
            }
        }
    }
    scrollToChosenColour();
}

void PenChooser::scrollToChosenColour() {
    tin::ui::Widget* chosen = m_coloursList->getItem(m_currentColourItem);
    if (!chosen) return;
    const float x = chosen->getPositionX() - kScrollInset;
    const float w = m_coloursList->getInnerContainerSize().width - kScrollInset;
    // Scrolls to the chosen item while at least 550 remains to its right, else to the end. With an
    // inner width of 1646, an item at 446 gives x 400 and w 1600, so 25 percent; one at 1246
    // leaves 400 and jumps right.
    if (w - x >= kScrollRoom && w > 0) {
        m_coloursList->jumpToPercentHorizontal(x * 100 / w);
    } else {
        m_coloursList->jumpToRight();
    }
}

void PenChooser::onColorPen(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended || !sender) return;
    // Played before the checks below, so a tap on the colour already chosen still sounds.
    AudioHelper::getInstance()->playDefaultSound();
    const int k = std::stoi(sender->getName());
    const int i = k + 1;
    if (i == m_currentColourItem || !m_coloursShown || !m_coloursList) return;
    // The first pick also puts item 1 back on the row, whichever item is the current one.
    if (m_firstColourPick) {
        if (tin::ui::Widget* first = m_coloursList->getItem(1)) {
            first->stopAllActions();
            first->setPositionY(0);
        }
        m_firstColourPick = false;
    }
    if (m_currentColourItem != 0) {
        if (tin::ui::Widget* old = m_coloursList->getItem(m_currentColourItem)) {
            old->stopAllActions();
            old->setPositionY(0);
        }
        play(colourArmature(m_currentColourItem), "static");
    }
    m_currentColourItem = i;
    // The index is kept in the brush manager, from where createColorsList takes the item to raise
    // when the list is next built.
    BrushManager::getInstance()->setChooseIndex(k);
    if (tin::ui::Widget* item = m_coloursList->getItem(i)) {
        tin::Armature* armature = colourArmature(i);
        item->runAction(tin::Sequence::create(tin::MoveBy::create(kSlideTime, tin::Vec2(0, kRaise)),
                                              tin::CallFunc::create([this, armature] { wave(armature); })));
    }
    BrushManager::getInstance()->setColor(k);
}

// Undoes createColorsList's two slides. The colours list is hidden and closed to picks at once,
// whereas the pens take touches only after they have arrived.
void PenChooser::resumePensList() {
    if (!m_pensList || !m_coloursList) return;
    if (m_refreshButton) m_refreshButton->setVisible(false);
    m_pensList->setVisible(true);
    m_pensList->setTouchEnabled(false);
    m_pensList->runAction(tin::Sequence::create(tin::MoveBy::create(kSlideTime, tin::Vec2(0, kSlide)),
                                                tin::CallFunc::create([this] {
                                                    m_pensEnabled = true;
                                                    m_pensList->setTouchEnabled(true);
                                                })));
    m_coloursList->setVisible(false);
    m_coloursList->runAction(tin::MoveBy::create(kSlideTime, tin::Vec2(0, -kSlide)));
    m_coloursShown = false;
}

void PenChooser::pushPensHandsOn(float dt, float leftBorderX) {
    m_handsOnElapsed += dt;
    // With a delay of 3 seconds, the first frame that takes the sum past 3 plays an idle
    // animation; the sum restarts at 0 and a new delay between 2 and 4 is drawn.
    if (m_handsOnElapsed <= m_handsOnDelay) return;
    m_handsOnDelay = quickRandomFloat(2, 4);
    m_handsOnElapsed = 0;
    playIdleAnimation(leftBorderX);
}

void PenChooser::playIdleAnimation(float leftBorderX) {
    tin::ui::ListView* list = m_coloursShown ? m_coloursList : m_pensList;
    const std::vector<tin::Armature*>& armatures = m_coloursShown ? m_colourArmatures : m_penArmatures;
    if (!list) return;
    const float left = leftBorderX;
    const float right = left + list->getContentSize().width;
    std::vector<tin::Armature*> resting;
    const int items = static_cast<int>(list->getItems().size());
    for (int i = 1; i <= items - 2 && i <= static_cast<int>(armatures.size()); ++i) {
        tin::ui::Widget* item = list->getItem(i);
        // Item positions are relative to the scrolling container, so they are converted to world
        // space before the comparison with the tray's edges. With left 100 and a width of 800,
        // items from 100 to 900 qualify.
        const float x = item->getParent()->convertToWorldSpace(item->getPosition()).x;
        tin::Armature* armature = armatures[i - 1];
        if (x < left || x > right || !armature) continue;
        // Armatures busy with a wave or blink are left out, so that no running movement is cut
        // short.
        if (armature->getAnimation()->getCurrentMovementID() == "static") resting.push_back(armature);
    }
    if (resting.empty()) return;
    tin::Armature* chosen = resting[quickRandom(0, static_cast<int>(resting.size()) - 1)];
    // A draw of 0.65 blinks and one of 0.8 waves: about seven blinks to three waves.
    chosen->getAnimation()->play(quickRandomFloat(0, 1) <= kBlinkChance ? "blink" : "wave");
    chosen->getAnimation()->setMovementEventCallFunc(
        [this](tin::Armature* a, tin::MovementEventType type, const std::string&) {
            onMovementToStatic(a, type);
        });
}

// A looping movement is stopped after its first round as well. The callback stays set, so when
// "static" itself completes it is simply started again.
void PenChooser::onMovementToStatic(tin::Armature* armature, tin::MovementEventType type) {
    if (type == tin::MovementEventType::COMPLETE || type == tin::MovementEventType::LOOP_COMPLETE)
        play(armature, "static");
}
