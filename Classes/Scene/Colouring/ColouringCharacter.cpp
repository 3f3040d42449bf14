/*
 * Puts several animations at one spot on the stage under a shared manager and keeps them taking
 * turns through their own callbacks. Each finished movement makes the manager switch, except that
 * the suggesting animation first replays its tail. Frame events on some of them play sounds or
 * pick a colour, which stays on offer until a movement starts. The callbacks hold a bare pointer
 * to this object, so it must outlive the armatures.
 */
#include "Scene/Colouring/ColouringCharacter.h"

#include "Model/TNBrushManager.h"
#include "Scene/LoadingLayer.h"
#include "Widget/ArmatureManager.h"
#include "Widget/AudioHelper.h"
#include "Widget/TalkManager.h"
#include "Widget/UITools.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// frameEvents marks the animations whose frame events are passed to onFrameEvent; for the others
// no frame callback is set.
struct CharacterPart {
    const char* file;
    tin::Vec2 offset;
    bool frameEvents;
};

const CharacterPart kParts[] = {
    {"ModelWait1.ExportJson", tin::Vec2(), false},  {"ModelWait3.ExportJson", tin::Vec2(), false},
    {"Paint.ExportJson", tin::Vec2(5, -16), false}, {"ModelWait2.ExportJson", tin::Vec2(-20, 65), true},
    {"Talk.ExportJson", tin::Vec2(), true},         {"Suggest.ExportJson", tin::Vec2(12, 0), true},
};

const float kCharacterScale = 0.65f;
const float kCharacterRise = 120.0f;
const int kVoiceStart = 3;
const tin::Size kSuggestArea(220, 450);
// The suggestion goes on from this frame, four times after the first play.
const int kSuggestLoopFrame = 115;
const float kSuggestRepeats = 3;

}  // namespace

void ColouringCharacter::init(tin::ui::Widget* stage, const tin::ui::Widget* refresh,
                              LoadingLayer* loadingLayer, const tin::ui::TouchCallback& onTap) {
    tin::SpriteFrameCache* frames = tin::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Model01.plist");
    frames->addSpriteFramesWithFile("Model02.plist");
    if (!stage) return;

    // World (0, 0) in the stage's coordinates. The character stands midway between it and the
    // refresh control: with origin.x -100 and refresh at (300, 50), `at` is (100, 170).
    const tin::Vec2 origin = stage->convertToNodeSpace(tin::Vec2());
    const tin::Vec2 beside = refresh ? refresh->getPosition() : tin::Vec2();
    const tin::Vec2 at((origin.x + beside.x) / 2, beside.y + kCharacterRise);

    m_manager = std::make_shared<ArmatureManager>();
    m_manager->setScale(kCharacterScale);
    m_manager->setPosition(at);
    m_manager->setLocalZOrder(2);
    for (const CharacterPart& part : kParts) {
        tin::Armature* armature = m_manager->add(part.file, stage, part.offset);
        if (armature && part.frameEvents) {
            armature->getAnimation()->setFrameEventCallFunc(
                [this](tin::Bone* bone, const std::string& name, int origin, int current) {
                    onFrameEvent(bone, name, origin, current);
                });
        }
    }
    m_manager->setVoiceStart(kVoiceStart);
    m_manager->switchArmature();
    // Set on every armature, since whichever one has just finished must bring on the next.
    for (tin::Armature* armature : m_manager->getArmatures()) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](tin::Armature* a, tin::MovementEventType type, const std::string& id) {
                onMovementEvent(a, type, id);
            });
    }

    tin::ui::Layout* suggest = tin::ui::Layout::create();
    suggest->setName("suggest");
    suggest->setContentSize(kSuggestArea);
    // Anchored at its middle, the area reaches 110 to each side of `at` and 225 above and below
    // it.
    suggest->setAnchorPoint(tin::Vec2(0.5f, 0.5f));
    suggest->setPosition(at);
    stage->addChild(suggest);
    suggest->setTouchEnabled(true);
    suggest->addTouchEventListener(onTap);

    if (loadingLayer) loadingLayer->setArmature(m_manager);
}

void ColouringCharacter::onMovementEvent(tin::Armature* armature, tin::MovementEventType type,
                                         const std::string&) {
    if (type == tin::MovementEventType::COMPLETE || type == tin::MovementEventType::LOOP_COMPLETE) {
        const bool suggesting = armature->getName() == "Suggest";
        // The counter is tested before it is raised: completions that find 0, 1, 2 and 3 replay
        // the tail, the fifth finds 4, resets it for the next suggestion and lets the manager
        // switch.
        if (suggesting && m_suggestRepeat <= kSuggestRepeats) {
            m_suggestRepeat += 1;
            armature->getAnimation()->gotoAndPlay(kSuggestLoopFrame);
            return;
        }
        if (suggesting) m_suggestRepeat = 0;
        if (m_manager) m_manager->switchArmature();
    } else if (type == tin::MovementEventType::START) {
        // A starting movement withdraws the colour on offer, so an offer does not outlast the
        // animation that made it.
        m_suggestActive = false;
    }
}

void ColouringCharacter::onFrameEvent(tin::Bone* bone, const std::string& name, int, int) {
    AudioHelper* audio = AudioHelper::getInstance();
    if (name == "sing_start") {
        audio->playSound("interactive/sound_humming.mp3", false);
        audio->playSound("sound_humming.mp3", false);
    } else if (name == "talk") {
        TalkManager::getTalkManger()->playTalk();
    } else if (name == "suggest_color") {
        // The bone that carries the event is the one painted with the suggested colour.
        suggestColour(bone);
        audio->playSound("interactive/sound_trycolor.mp3", false);
    }
}

// A colour of the common table, never the one suggested last time.
void ColouringCharacter::suggestColour(tin::Bone* bone) {
    const std::vector<tin::Color4F>& colours = BrushManager::getInstance()->getColors();
    const int n = static_cast<int>(colours.size());
    if (n == 0) return;
    // Drawn again until it differs from the last index. The n > 1 test keeps a table of one colour
    // from looping for ever; the initial -1 matches no index, so the first draw stands.
    int k = quickRandom(0, n - 1);
    while (n > 1 && k == m_suggestColourIndex) k = quickRandom(0, n - 1);
    m_suggestColourIndex = k;
    const tin::Color4B b(colours[k]);
    m_suggestColour = tin::Color3B(b.r, b.g, b.b);
    if (bone) bone->setColor(m_suggestColour);
    m_suggestActive = true;
}
