/*
 * Gives each test a fresh puppet under a root node that has been entered by hand, with no scene or
 * main loop behind it. A test starts a movement, moves time on with step() and compares what
 * take() returns. Both callbacks write into the one `events` list, so movement and frame events
 * keep the order they were delivered in.
 */
#pragma once
// An armature of the test puppet, in a running tree, with its events
// recorded. Needs the GL context: its displays are textured sprites.
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "support/GLTestContext.h"

namespace tin::test {

// Kept apart from the fixture so that tests can name other pictures of the same folder.
const std::string kArmatureData = std::string(TIN_TEST_DATA_DIR) + "/armature/";

class ArmatureFixture : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(
            ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureData + "Puppet.ExportJson"));
        root = Node::create();
        root->onEnter();
        puppet = Armature::create("Puppet");
        ASSERT_NE(puppet, nullptr);
        root->addChild(puppet);
        puppet->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // Indexed by the enum's value, so the words must stay in the order of
                // MovementEventType.
                const char* names[] = {"start", "complete", "loop"};
                events.push_back(std::string(names[static_cast<int>(type)]) + ":" + id);
            });
        puppet->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                events.push_back(name + "@" + bone->getName() + ":" + std::to_string(origin) + "/" +
                                 std::to_string(current));
            });
    }
    void TearDown() override {
        // The tree goes before the GL context, since the puppet's sprites hold textures.
        root->removeAllChildren();
        root->onExit();
        root.reset();
        GLTest::TearDown();
    }
    // `count` frames of `dt` seconds.
    void step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i) puppet->update(dt);
    }
    std::vector<std::string> take() {
        // Swapping empties the list, so the next take() sees only newer events.
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    using Events = std::vector<std::string>;

    RefPtr<Node> root;
    // Not owned: valid while `root` keeps it as a child.
    Armature* puppet = nullptr;
    std::vector<std::string> events;
};

}  // namespace tin::test
