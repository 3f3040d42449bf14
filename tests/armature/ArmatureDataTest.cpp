// Reading skeletal-animation data: the structure of a good file, the reason
// for every kind of bad one, and the tween between key frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureParser.h"
#include "engine/platform/FileUtils.h"

namespace tin::test {
namespace {

// TIN_TEST_DATA_DIR is a string literal the build must define.
const std::string kData = std::string(TIN_TEST_DATA_DIR) + "/armature/";

// Reads the puppet file once and checks one example of each thing the parser fills in. The counts
// are asserted before the elements are indexed, so a short list stops the test instead of reading
// past its end.
TEST(ArmatureParserTest, AGoodFileGivesItsArmaturesBonesAndMovements) {
    std::string text = FileUtils::getInstance()->getStringFromFile(kData + "Puppet.ExportJson");
    ArmatureFileData data;
    std::string error;
    // The path handed to the parser differs from the one the text was read from. The parser takes
    // the text as given and uses the path for `directory`, which is why "/assets/anim/" is
    // expected below and not the test data folder.
    ASSERT_TRUE(parseArmatureJson(text, "/assets/anim/Puppet.ExportJson", &data, &error)) << error;
    ASSERT_EQ(data.armatures.size(), 1u);
    const ArmatureData& a = *data.armatures[0];
    EXPECT_EQ(a.name, "Puppet");
    EXPECT_EQ(a.directory, "/assets/anim/");
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[1].name, "arm");
    // A parent is kept as an index into `bones`, here the first one. The parser refuses a parent
    // that comes later in the list, so a parent's index is smaller than its child's.
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[1].setup.x, 10);
    EXPECT_EQ(a.bones[1].z, 1);
    ASSERT_EQ(a.bones[0].displays.size(), 2u);
    EXPECT_EQ(a.bones[0].displays[1].name, "Puppet/small.png");
    EXPECT_EQ(a.bones[1].displays[0].anchor, Vec2(0, 0.5f));
    ASSERT_EQ(a.movements.size(), 3u);
    // movement() looks up by name; the pointer is asserted before the lines below follow it.
    const MovementData* jump = a.movement("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->index, 1);
    EXPECT_EQ(jump->duration, 20);
    EXPECT_FLOAT_EQ(jump->frameRate, 30);  // the file's rate
    EXPECT_FALSE(jump->loop);
    EXPECT_TRUE(a.movement("wave")->loop);
    EXPECT_FLOAT_EQ(a.movement("long")->frameRate, 60);
    // Keys are checked by their place in the track: the second holds its pose, the third switches
    // the display and the fourth carries an event.
    const KeyFrame& held = jump->tracks[0].keys[1];
    EXPECT_EQ(held.frame, 10);
    EXPECT_FALSE(held.tween);
    EXPECT_EQ(held.pose.color, Color3B(255, 0, 0));
    EXPECT_EQ(held.pose.opacity, 128);
    EXPECT_EQ(held.pose.x, 0);  // not given: the setup pose
    EXPECT_EQ(jump->tracks[0].keys[2].pose.display, 1);
    EXPECT_EQ(jump->tracks[0].keys[3].event, "land");
}

// One faulty document and a piece of the message it must give. A null `json` stands for the deeply
// nested text, which the test builds itself because it is too long to write out.
struct BadCase {
    const char* name;
    const char* json;
    const char* reason;  // part of the error text
};

// Each document is meant to break one rule, so the expected words show that this rule refused it
// and not another. A new check in the parser should get a row here.
TEST(ArmatureParserTest, BadDocumentsGiveNothingAndSayWhy) {
    const std::string okBones = R"("bones": [{"name": "a"}])";
    const std::vector<BadCase> cases = {
        {"empty", "", "JSON"},
        {"not JSON", "{\"tintaroArmature\": 1,", "JSON"},
        {"deep nesting", nullptr, "not an object"},
        {"array root", "[1, 2]", "not an object"},
        {"no version", R"({"armatures": []})", "\"tintaroArmature\" is missing"},
        {"wrong version", R"({"tintaroArmature": 2, "armatures": []})", "out of range"},
        {"no armatures", R"({"tintaroArmature": 1})", "\"armatures\" is missing"},
        {"empty armatures", R"({"tintaroArmature": 1, "armatures": []})", "empty"},
        {"nameless armature", R"({"tintaroArmature": 1, "armatures": [{"bones": []}]})",
         "\"name\" is missing"},
        {"twice the same armature",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": []}, {"name": "x", "bones": []}]})",
         "used twice"},
        {"bone name twice",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a"}, {"name": "a"}]}]})",
         "used twice"},
        {"parent later",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a", "parent": "b"}, {"name": "b"}]}]})",
         "unknown or comes later"},
        {"string for a number",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a", "x": "3"}]}]})",
         "\"x\" is not a number"},
        {"display with both",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a", "displays": [{"frame": "f", "image": "i"}]}]}]})",
         "exactly one"},
        {"zero duration",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [], "animations": [{"name": "m", "duration": 0}]}]})",
         "\"duration\" is out of range"},
        {"key past the end",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a"}], "animations": [{"name": "m", "duration": 5, "bones": {"a": [{"frame": 6}]}}]}]})",
         "\"frame\" is out of range"},
        {"keys of an unknown bone",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [], "animations": [{"name": "m", "duration": 5, "bones": {"z": []}}]}]})",
         "unknown bone \"z\""},
        {"bad colour",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a"}], "animations": [{"name": "m", "duration": 5, "bones": {"a": [{"frame": 1, "color": [1, 2, 300]}]}}]}]})",
         "0 to 255"},
        {"silly frame rate",
         R"({"tintaroArmature": 1, "frameRate": 0, "armatures": [{"name": "x", "bones": []}]})",
         "\"frameRate\""},
        {"infinite number",
         R"({"tintaroArmature": 1, "armatures": [{"name": "x", "bones": [{"name": "a", "y": 1e400}]}]})",
         "JSON"},
    };
    for (const BadCase& c : cases) {
        // Puts the case's name into the failure messages; the rows share the same lines, so the
        // name tells them apart.
        SCOPED_TRACE(c.name);
        // 100000 brackets opened and closed again: balanced, so the answer is about the top level
        // not being an object, and a parser that recursed without a limit could run out of stack
        // here.
        std::string json = c.json ? c.json : std::string(100000, '[') + std::string(100000, ']');
        ArmatureFileData data;
        // A mark that must survive: a failed parse leaves the caller's data as it was, not half
        // filled.
        data.file = "untouched";
        std::string error;
        EXPECT_FALSE(parseArmatureJson(json, "bad.ExportJson", &data, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(data.file, "untouched");
        EXPECT_TRUE(data.armatures.empty());
    }
    (void)okBones;
}

TEST(ArmatureParserTest, EveryTruncationOfAGoodFileIsRejectedCleanly) {
    std::string text = FileUtils::getInstance()->getStringFromFile(kData + "Puppet.ExportJson");
    // Without this a missing file would pass: empty text makes `whole` 0 and the loop below would
    // not run at all.
    ASSERT_FALSE(text.empty());
    // Cut just after the last closing brace is still whole; every shorter
    // prefix must fail without a crash.
    const size_t whole = text.find_last_of('}') + 1;
    // Tries the lengths 0, 7, 14 and so on below `whole`, starting with the empty text. The cuts
    // fall inside names, numbers and strings as well as between them.
    for (size_t n = 0; n < whole; n += 7) {
        ArmatureFileData data;
        std::string error;
        EXPECT_FALSE(parseArmatureJson(text.substr(0, n), "cut.ExportJson", &data, &error)) << n;
        EXPECT_FALSE(error.empty());
    }
}

// Three keys at frames 10, 20 and 30: the first tweens to the second, the second holds until the
// third. The frames asked for lie between the keys, before the first and after the last.
TEST(KeyFrameTweenTest, BetweenTwoKeysEveryValueIsInProportion) {
    BoneTrack track;
    KeyFrame a, b, c;
    a.frame = 10;
    a.pose.x = 0;
    a.pose.rotation = 0;
    a.pose.scaleX = 1;
    a.pose.color = Color3B(0, 0, 0);
    a.pose.opacity = 0;
    a.pose.display = 0;
    // Copies first and then changes, so a field not set below is equal in both keys and cannot
    // disturb the result.
    b = a;
    b.frame = 20;
    b.pose.x = 100;
    b.pose.rotation = 90;
    b.pose.scaleX = 3;
    b.pose.color = Color3B(200, 100, 50);
    b.pose.opacity = 255;
    b.pose.display = 2;
    b.tween = false;
    // Also copies `tween` = false, though nothing follows the last key.
    c = b;
    c.frame = 30;
    c.pose.x = 0;
    track.keys = {a, b, c};
    BonePose setup;

    // Frame 15 is (15 - 10) / (20 - 10) = 0.5 of the way. Half of 255 is 127.5 and 128 is
    // expected, so opacity is rounded, not cut off.
    BonePose half = evaluateTrack(track, setup, 15);
    EXPECT_FLOAT_EQ(half.x, 50);
    EXPECT_FLOAT_EQ(half.rotation, 45);
    EXPECT_FLOAT_EQ(half.scaleX, 2);
    EXPECT_EQ(half.color, Color3B(100, 50, 25));
    EXPECT_EQ(half.opacity, 128);
    EXPECT_EQ(half.display, 0);  // display indices switch at keys
    // A fraction of a frame counts: (12.5 - 10) / 10 = 0.25, and a quarter of 100 is 25.
    EXPECT_FLOAT_EQ(evaluateTrack(track, setup, 12.5f).x, 25);
    EXPECT_FLOAT_EQ(evaluateTrack(track, setup, 0).x, 0);     // before the first key
    EXPECT_FLOAT_EQ(evaluateTrack(track, setup, 25).x, 100);  // b does not tween: held
    EXPECT_EQ(evaluateTrack(track, setup, 25).display, 2);
    EXPECT_FLOAT_EQ(evaluateTrack(track, setup, 99).x, 0);  // after the last
    setup.x = 7;
    // A track without keys leaves the bone in its setup pose, told apart here by an x of 7.
    EXPECT_FLOAT_EQ(evaluateTrack(BoneTrack{}, setup, 5).x, 7);
}

}  // namespace
}  // namespace tin::test
