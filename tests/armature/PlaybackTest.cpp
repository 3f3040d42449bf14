// Playing movements: poses between key frames, loops and completion at the
// right frame, frame events, going to a frame, and callbacks that change the
// playback or drop the armature.
#include <cmath>

#include "ArmatureFixture.h"

namespace tin::test {
namespace {

using PlaybackTest = ArmatureFixture;

TEST_F(PlaybackTest, ABoneHalfWayBetweenTwoKeysIsHalfWay) {
    puppet->getAnimation()->play("wave");
    Bone* arm = puppet->getBone("arm");
    EXPECT_FLOAT_EQ(arm->getPose().x, 10);
    step(0.25f);  // frame 7.5 of the 0..15 tween
    EXPECT_NEAR(arm->getPose().x, 15.0f, 1e-4f);
    EXPECT_NEAR(arm->getPose().rotation, 22.5f, 1e-4f);
    // The bone's transform is the pose under its parent's: the arm's origin
    // sits 15 units right of the body's.
    Vec2 armOrigin = arm->getNodeToParentTransform().transformPoint(Vec2::ZERO);
    Vec2 bodyOrigin = puppet->getBone("body")->getNodeToParentTransform().transformPoint(Vec2::ZERO);
    EXPECT_NEAR(armOrigin.x - bodyOrigin.x, 15.0f, 1e-3f);
    EXPECT_NEAR(armOrigin.y - bodyOrigin.y, 0.0f, 1e-3f);
    // And it is turned by 22.5 degrees clockwise: its x axis points down-right.
    Vec2 along = arm->getNodeToParentTransform().transformPoint(Vec2(10, 0)) - armOrigin;
    EXPECT_NEAR(std::atan2(along.y, along.x) * 180 / 3.14159265f, -22.5f, 1e-2f);
}

TEST_F(PlaybackTest, HeldKeysColourOpacityAndDisplaySwitch) {
    puppet->getAnimation()->play("jump");
    Bone* body = puppet->getBone("body");
    step(1.0f / 30, 5);
    EXPECT_NEAR(body->getPose().y, 50.0f, 1e-3f);
    EXPECT_EQ(body->getPose().color, Color3B(255, 128, 128));
    step(1.0f / 30, 7);  // frame 12: the frame-10 key holds
    EXPECT_NEAR(body->getPose().y, 100.0f, 1e-3f);
    EXPECT_EQ(body->getPose().color, Color3B(255, 0, 0));
    EXPECT_EQ(body->getDisplay(0)->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(body->getDisplay(0)->getOpacity(), 128);
    EXPECT_TRUE(body->getDisplay(0)->isVisible());
    step(1.0f / 30, 3);  // frame 15 shows display 1
    EXPECT_EQ(body->getDisplayIndex(), 1);
    EXPECT_FALSE(body->getDisplay(0)->isVisible());
    EXPECT_TRUE(body->getDisplay(1)->isVisible());
}

TEST_F(PlaybackTest, LoopAndNonLoopMovementsReportAtTheirLastFrame) {
    puppet->getAnimation()->play("wave");  // 30 frames at 30 a second, looping
    step(1.0f / 30, 14);
    EXPECT_EQ(take(), (Events{"start:wave"}));
    step(1.0f / 30);
    EXPECT_EQ(take(), (Events{"talk@arm:15/15"}));
    step(1.0f / 30, 14);
    EXPECT_TRUE(take().empty());
    step(1.0f / 30);  // frame 30: the end of the first pass
    EXPECT_EQ(take(), (Events{"again@arm:30/0", "loop:wave"}));
    step(1.0f / 30, 30);
    EXPECT_EQ(take(), (Events{"talk@arm:15/15", "again@arm:30/0", "loop:wave"}));
    EXPECT_TRUE(puppet->getAnimation()->isPlaying());

    puppet->getAnimation()->play("jump");  // 20 frames, no loop
    step(1.0f / 30, 19);
    EXPECT_EQ(take(), (Events{"start:jump", "up@body:0/1"}));
    step(1.0f / 30);
    EXPECT_EQ(take(), (Events{"land@body:20/20", "complete:jump"}));
    EXPECT_FALSE(puppet->getAnimation()->isPlaying());
    EXPECT_TRUE(puppet->getAnimation()->isComplete());
    step(1.0f, 3);
    EXPECT_TRUE(take().empty());
    EXPECT_NEAR(puppet->getBone("body")->getPose().y, 0.0f, 1e-3f);  // keeps its last pose
}

TEST_F(PlaybackTest, OneBigFrameDeliversEverythingInFrameOrder) {
    puppet->getAnimation()->play("long", -1, 1);  // 120 frames at 60 a second, looped here
    step(4.5f);                                   // 270 frames: two passes and a quarter
    EXPECT_EQ(take(),
              (Events{"start:long", "e0@body:0/30", "e30@body:30/30", "e60@body:60/30", "arm60@arm:60/30",
                      "e90@body:90/30", "loop:long", "e0@body:0/30", "e30@body:30/30", "e60@body:60/30",
                      "arm60@arm:60/30", "e90@body:90/30", "loop:long", "e0@body:0/30", "e30@body:30/30"}));
}

TEST_F(PlaybackTest, GotoAndPlayFromFrame60SkipsTheFirst60Frames) {
    ArmatureAnimation* animation = puppet->getAnimation();
    animation->play("long");
    step(1.0f / 60);
    take();
    animation->gotoAndPlay(60);
    EXPECT_NEAR(puppet->getBone("body")->getPose().x, 60.0f, 1e-3f);
    step(1.0f / 60);
    EXPECT_EQ(take(), (Events{"e60@body:60/61", "arm60@arm:60/61"}));  // no start, no e30
    step(1.0f / 60, 29);
    EXPECT_EQ(take(), (Events{"e90@body:90/90"}));
    step(1.0f / 60, 29);
    EXPECT_TRUE(take().empty());
    step(1.0f / 60);  // 60 frames after frame 60
    EXPECT_EQ(take(), (Events{"complete:long"}));

    // A finished movement goes on from a frame again (the title logo's wobble).
    animation->gotoAndPlay(90);
    step(0.5f);
    EXPECT_EQ(take(), (Events{"e90@body:90/120", "complete:long"}));
}

TEST_F(PlaybackTest, PlayByIndexAndUnknownMovementsChangeNothing) {
    ArmatureAnimation* animation = puppet->getAnimation();
    animation->playWithIndex(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "jump");
    EXPECT_EQ(animation->getMovementCount(), 3u);
    animation->playWithIndex(7);
    animation->play("fly");
    EXPECT_EQ(animation->getCurrentMovementID(), "jump");
    step(0.01f);
    EXPECT_EQ(take(), (Events{"start:jump", "up@body:0/0"}));
}

TEST_F(PlaybackTest, CallbacksMayStopSwitchOrDropTheArmature) {
    // The shelf: stop the book on its completion, no further events.
    ArmatureAnimation* animation = puppet->getAnimation();
    animation->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::LOOP_COMPLETE) {
            events.push_back("loop");
            a->getAnimation()->stop();
        }
    });
    animation->play("wave");
    step(3.0f);  // three passes in one frame, but the first loop stops it
    EXPECT_EQ(take(), (Events{"talk@arm:15/0", "again@arm:30/0", "loop"}));
    EXPECT_FALSE(animation->isPlaying());

    // Switching movement from a frame event drops the rest of the old one.
    animation->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        events.push_back((type == MovementEventType::START ? "start:" : "end:") + id);
    });
    animation->setFrameEventCallFunc([&](Bone*, const std::string& name, int, int) {
        events.push_back(name);
        if (name == "e30") animation->play("jump");
    });
    animation->play("long");
    step(5.0f);
    EXPECT_EQ(take(), (Events{"start:long", "e0", "e30", "start:jump"}));

    // A callback that removes and drops its armature.
    animation->setFrameEventCallFunc([&](Bone*, const std::string& name, int, int) {
        events.push_back(name);
        root->removeAllChildren();
    });
    animation->play("long");
    AutoreleasePool::getInstance()->clear();  // the tree holds the only reference now
    step(5.0f);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(take(), (Events{"start:long", "e0", "e30", "e60", "arm60", "e90", "end:long"}));
}

TEST_F(PlaybackTest, BlendingEasesIntoTheNewMovement) {
    ArmatureAnimation* animation = puppet->getAnimation();
    animation->play("jump");
    step(1.0f / 30, 10);  // body at y = 100
    animation->play("long", 10);
    EXPECT_NEAR(puppet->getBone("body")->getPose().y, 100.0f, 1e-3f);
    step(5.0f / 60);  // 5 of the 10 blending frames: half way to long's y = 0
    EXPECT_NEAR(puppet->getBone("body")->getPose().y, 50.0f, 1e-3f);
    step(5.0f / 60);
    EXPECT_NEAR(puppet->getBone("body")->getPose().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tin::test
