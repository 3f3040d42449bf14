// The character beside the picture: a set of animations of which one shows
// at a time, switched whenever the shown one has finished; it hums, talks
// and now and then suggests a colour that a tap on it takes.
#include "Model/TNBrushManager.h"
#include "Scene/GameScene.h"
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

// One animation of the character. The offset is handed to the manager together with the file, and
// frameEvents decides whether initAnimation connects the armature to onFrameEvent.
struct CharacterPart {
    const char* file;
    tin::Vec2 offset;
    bool frameEvents;
};

// The first three entries leave frameEvents false, so a frame event inside them never reaches
// onFrameEvent; the last three are the ones that can sing, talk or suggest.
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

// Without a centre widget only the sprite frames are loaded and m_characterManager stays null,
// which is why onMovementEvent tests it before switching.
void GameScene::initAnimation() {
    tin::SpriteFrameCache* frames = tin::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Model01.plist");
    frames->addSpriteFramesWithFile("Model02.plist");
    if (!m_centerWidget) return;

    // The world origin in the centre widget's coordinates. The character's x is midway between it
    // and the refresh button: -500 and -300 give -400.
    const tin::Vec2 origin = m_centerWidget->convertToNodeSpace(tin::Vec2());
    const tin::Vec2 refresh = m_refreshButton ? m_refreshButton->getPosition() : tin::Vec2();
    const tin::Vec2 at((origin.x + refresh.x) / 2, refresh.y + kCharacterRise);

    m_characterManager = std::make_shared<ArmatureManager>();
    m_characterManager->setScale(kCharacterScale);
    m_characterManager->setPosition(at);
    m_characterManager->setLocalZOrder(2);
    for (const CharacterPart& part : kParts) {
        tin::Armature* armature = m_characterManager->add(part.file, m_centerWidget, part.offset);
        if (armature && part.frameEvents) {
            armature->getAnimation()->setFrameEventCallFunc(
                [this](tin::Bone* bone, const std::string& name, int origin, int current) {
                    onFrameEvent(bone, name, origin, current);
                });
        }
    }
    m_characterManager->setVoiceStart(kVoiceStart);
    m_characterManager->switchArmature();
    // Connected after the first switchArmature, so a movement event raised during that call does
    // not reach onMovementEvent. The callbacks hold a bare this and must not run once the scene is
    // gone.
    for (tin::Armature* armature : m_characterManager->getArmatures()) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](tin::Armature* a, tin::MovementEventType type, const std::string& id) {
                onMovementEvent(a, type, id);
            });
    }

    // The tap area is centred on the character's base position, without the per-part offsets.
    // Being 450 high and centred 120 above the refresh button's y, it spans from 105 below that y
    // to 345 above it.
    tin::ui::Layout* suggest = tin::ui::Layout::create();
    suggest->setName("suggest");
    suggest->setContentSize(kSuggestArea);
    suggest->setAnchorPoint(tin::Vec2(0.5f, 0.5f));
    suggest->setPosition(at);
    m_centerWidget->addChild(suggest);
    suggest->setTouchEnabled(true);
    suggest->addTouchEventListener(
        [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); });

    if (m_loadingLayer) m_loadingLayer->setArmature(m_characterManager);
}

// A looping animation also gives way after one pass, because LOOP_COMPLETE is handled like
// COMPLETE.
void GameScene::onMovementEvent(tin::Armature* armature, tin::MovementEventType type, const std::string&) {
    if (type == tin::MovementEventType::COMPLETE || type == tin::MovementEventType::LOOP_COMPLETE) {
        const bool suggesting = armature->getName() == "Suggest";
        // The counter starts at 0, so the completions that find 0, 1, 2 and 3 replay from the loop
        // frame; the fifth finds 4, resets it and switches.
        if (suggesting && m_suggestRepeat <= kSuggestRepeats) {
            m_suggestRepeat += 1;
            armature->getAnimation()->gotoAndPlay(kSuggestLoopFrame);
            return;
        }
        if (suggesting) m_suggestRepeat = 0;
        if (m_characterManager) m_characterManager->switchArmature();
    } else if (type == tin::MovementEventType::START) {
        // The start of an animation withdraws the colour on offer; suggestColour sets the flag
        // again.
        m_suggestActive = false;
    }
}

void GameScene::onFrameEvent(tin::Bone* bone, const std::string& name, int, int) {
    AudioHelper* audio = AudioHelper::getInstance();
    if (name == "sing_start") {
        audio->playSound("interactive/sound_humming.mp3", false);
        audio->playSound("sound_humming.mp3", false);
    } else if (name == "talk") {
        TalkManager::getTalkManger()->playTalk();
    } else if (name == "suggest_color") {
        suggestColour(bone);
        audio->playSound("interactive/sound_trycolor.mp3", false);
    }
}

// A colour of the common table, never the one suggested last time.
void GameScene::suggestColour(tin::Bone* bone) {
    const std::vector<tin::Color4F>& colours = BrushManager::getInstance()->getColors();
    const int n = static_cast<int>(colours.size());
    if (n == 0) return;
    // The n > 1 test in the redraw matters: with a single colour the index could only repeat, and
    // the loop would never end. The stored index starts at -1, so the first draw is always
    // accepted.
    int k = quickRandom(0, n - 1);
    while (n > 1 && k == m_suggestColourIndex) k = quickRandom(0, n - 1);
    m_suggestColourIndex = k;
    const tin::Color4B b(colours[k]);
    // The bone's tint and the stored colour are the same value, alpha dropped, so the colour shown
    // is the one on offer. Without a bone the offer still becomes active.
    m_suggestColour = tin::Color3B(b.r, b.g, b.b);
    if (bone) bone->setColor(m_suggestColour);
    m_suggestActive = true;
}
