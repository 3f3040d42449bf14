// Layout files: a file with every class and option becomes the tree it
// describes; a malformed file gives no tree and a logged reason naming the place.
#include <string>

#include "UiPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

using namespace tin;
using namespace tin::ui;

namespace {

// Reads layouts from a data file and from inline JSON, then checks either the widget tree that
// comes back or the null result together with its reason. Widgets are looked up by name from the
// root, so each check also covers how the reader names and nests them. The reader is used through
// static calls, and getLastError is read straight after the call it belongs to. Tests that expect
// messages start a LogCapture before they read. SetUp writes the pictures first, because expected
// widget sizes depend on them.
class LayoutReading : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The two pictures differ in size as well as colour, so a content size of 8 x 8 or 4 x 4
        // tells which one a widget took.
        tin::test::solidPicture("red.png", 8, 8, 255, 0, 0);
        tin::test::solidPicture("blue.png", 4, 4, 0, 0, 255);
    }
};

TEST_F(LayoutReading, SampleFileBecomesItsTree) {
    // The path is joined from adjacent string literals at compile time, so TIN_TEST_DATA_DIR has
    // to be a quoted string.
    Widget* root = LayoutReader::widgetFromJsonFile(TIN_TEST_DATA_DIR "/ui/sample.json");
    // An assertion rather than an expectation, as everything below goes through root; on failure
    // the reader's own reason is printed.
    ASSERT_NE(root, nullptr) << LayoutReader::getLastError();
    EXPECT_EQ(LayoutReader::getLastError(), "");
    // The reader returns a plain Widget pointer; the cast proves which class was built before the
    // Layout getters are used.
    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "root");
    EXPECT_EQ(panel->getContentSize(), Size(960, 640));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2::ZERO);
    EXPECT_TRUE(panel->isBackGroundColorEnabled());
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 200);
    EXPECT_FALSE(panel->isTouchEnabled());

    // The trailing space belongs to the name. If the reader trimmed names, this lookup would fail;
    // if the search trimmed them, the next one would find a widget.
    auto* back = seekWidget<Button>(root, "back-1 ");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(seekWidgetByName(root, "back-1"), nullptr);  // names are exact
    EXPECT_EQ(back->getPosition(), Vec2(60, 580));
    EXPECT_EQ(back->getLocalZOrder(), 3);
    // The size of the normal picture, red.png, and not the 4 x 4 of the pressed one.
    EXPECT_EQ(back->getContentSize(), Size(8, 8));
    EXPECT_EQ(back->getNormalFile(), "red.png");
    EXPECT_EQ(back->getPressedFile(), "blue.png");
    EXPECT_EQ(back->getDisabledFile(), "");
    EXPECT_TRUE(back->isPressedActionEnabled());
    EXPECT_TRUE(back->isTouchEnabled());

    auto* badge = seekWidget<ImageView>(root, "badge");
    ASSERT_NE(badge, nullptr);
    // The search starts at the root but has to descend into the button, since the badge is a child
    // of it.
    EXPECT_EQ(badge->getParent(), back);
    // Content size stays that of the 4 x 4 picture; the scales of 2 and 3 are kept apart from it.
    EXPECT_EQ(badge->getContentSize(), Size(4, 4));
    EXPECT_EQ(badge->getScaleX(), 2);
    EXPECT_EQ(badge->getScaleY(), 3);
    EXPECT_EQ(badge->getOpacity(), 128);
    EXPECT_EQ(badge->getTag(), 42);

    auto* list = seekWidget<ListView>(root, "List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListView::Direction::Horizontal);
    EXPECT_TRUE(list->isClippingEnabled());
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_TRUE(list->isTouchEnabled());
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "spacer");
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 35));  // centred across: (120 - 50) / 2
    EXPECT_EQ(list->getItem(1)->getName(), "book-1.png");
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(47 + 5 + 4, 60));
    // The list and the search by name must lead to the same widget object.
    EXPECT_EQ(seekWidgetByName(root, "book-1.png"), list->getItem(1));

    auto* corner = seekWidget<ImageView>(root, "corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->getContentSize(), Size(30, 20));  // stretched picture
    // This gives (930, 620). With the anchor in the middle, the 30 x 20 box ends at x = 945 and y
    // = 630, which is 15 short of the right edge and 10 short of the top of the 960 x 640 root.
    EXPECT_EQ(corner->getPosition(), Vec2(960 - 15 - 15, 640 - 10 - 10));

    auto* number = seekWidget<Text>(root, "page number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "1 / 2");
    EXPECT_EQ(number->getFontSize(), 24);
    EXPECT_EQ(number->getColor(), Color3B(0, 0, 0));
    // A hidden widget is still part of the tree and is found by name like the others.
    EXPECT_FALSE(number->isVisible());
    EXPECT_EQ(number->getTextHorizontalAlignment(), TextAlign::Center);

    auto* tick = seekWidget<CheckBox>(root, "tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isSelected());

    Widget* suggest = seekWidgetByName(root, "suggest");
    ASSERT_NE(suggest, nullptr);
    // typeid compares the exact class, where a dynamic_cast to Widget would also accept a subclass
    // such as Button. It needs the null check above, because typeid on a dereferenced null pointer
    // throws.
    EXPECT_EQ(typeid(*suggest), typeid(Widget));
    EXPECT_TRUE(suggest->isTouchEnabled());
    EXPECT_EQ(suggest->getColor(), Color3B(255, 0, 0));
}

// A picture that can't be found costs the widget its size, not the caller its tree: the result is
// non-null with size zero, and the log carries the file name.
TEST_F(LayoutReading, MissingPictureIsNotAnErrorOfTheLayout) {
    tin::test::LogCapture log;
    Widget* root = LayoutReader::widgetFromJsonString(
        R"({"widgetTree": {"classname": "ImageView", "options": {"fileNameData": {"path": "nowhere.png"}}}})",
        "inline");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("nowhere.png"));
}

// An option the reader doesn't know is reported as a warning and the tree is still built. The
// message gives the slash-separated path from the top of the JSON, so the option can be located in
// a large file.
TEST_F(LayoutReading, UnknownOptionsAreNamedInTheLog) {
    tin::test::LogCapture log;
    Widget* root = LayoutReader::widgetFromJsonString(
        R"({"widgetTree": {"classname": "Panel", "options": {"name": "a", "colour": [1, 2, 3]}}})", "inline");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("widgetTree/options/colour", LogLevel::Warn)) << log.joined();
}

// Runs a table of broken inputs, from syntax errors through wrong types and ranges to excessive
// nesting. Each must give null, a reason in getLastError and an error in the log.
TEST_F(LayoutReading, MalformedFilesGiveNoTreeAndTheReason) {
    struct Case {
        const char* json;
        // Only a fragment of the message, matched as a substring, so the reader may put more text
        // around it.
        const char* reason;
    };
    // Correctly balanced arrays, 2000 deep. The parser has to get through them, since the expected
    // reason is the type of the root and not a syntax error.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    std::string nested = R"({"classname": "Panel"})";
    // Wraps the innermost panel from the inside out. 70 rounds around the first one give 71
    // widgets on one branch, beyond the limit of 64.
    for (int i = 0; i < 70; ++i) nested = R"({"classname": "Panel", "children": [)" + nested + "]}";
    nested = R"({"widgetTree": )" + nested + "}";
    // The table keeps raw pointers into deep and nested, so both strings must be finished before
    // this point and stay unchanged while the cases run.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"widgetTree\": {\"classname\": \"Panel\"}", "not valid JSON"},
        {"{\"widgetTree\": {\"classname\": \"Panel\"}} trailing", "not valid JSON"},
        {deep.c_str(), "the root is not an object"},
        {"[]", "the root is not an object"},
        {"{}", "no \"widgetTree\" object"},
        {"{\"widgetTree\": null}", "no \"widgetTree\" object"},
        {"{\"widgetTree\": {\"options\": {}}}", "widgetTree/classname: must be a string"},
        {"{\"widgetTree\": {\"classname\": \"Slider\"}}", "unknown class \"Slider\""},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": []}}",
         "widgetTree/options: must be an object"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"children\": {}}}",
         "widgetTree/children: must be an array"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"children\": [{\"classname\": \"Button\"}, 3]}}",
         "widgetTree/children[1]: a widget must be an object"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"opacity\": 256}}}",
         "widgetTree/options/opacity: out of range"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"opacity\": 0.5}}}",
         "widgetTree/options/opacity: must be an integer"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"width\": -1}}}",
         "widgetTree/options/width: out of range"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"name\": 5}}}",
         "widgetTree/options/name: must be a string"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"visible\": \"yes\"}}}",
         "widgetTree/options/visible: must be true or false"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"color\": [1, 2]}}}",
         "widgetTree/options/color: must be an array of 3 integers"},
        {"{\"widgetTree\": {\"classname\": \"ImageView\", \"options\": {\"fileNameData\": \"a.png\"}}}",
         "widgetTree/options/fileNameData: must be an object"},
        {"{\"widgetTree\": {\"classname\": \"Button\", \"options\": {\"normalData\": {\"path\": 3}}}}",
         "widgetTree/options/normalData/path: must be a string or null"},
        {"{\"widgetTree\": {\"classname\": \"ListView\", \"options\": {\"direction\": \"diagonal\"}}}",
         "widgetTree/options/direction: must be one of"},
        {"{\"widgetTree\": {\"classname\": \"ListView\", \"options\": {\"gravity\": \"left\", "
         "\"direction\": \"horizontal\"}}}",
         "widgetTree/options/gravity: must be one of \"top\", \"center\", \"bottom\""},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"layoutParameter\": {\"align\": "
         "\"top\"}}}}",
         "widgetTree/options/layoutParameter/type: is required"},
        {"{\"widgetTree\": {\"classname\": \"Panel\", \"options\": {\"layoutParameter\": {\"type\": "
         "\"relative\", "
         "\"margin\": {\"top\": \"10\"}}}}}",
         "widgetTree/options/layoutParameter/margin/top: must be a number"},
        {"{\"widgetTree\": {\"classname\": \"Text\", \"options\": {\"fontSize\": 0}}}",
         "widgetTree/options/fontSize: out of range"},
        {nested.c_str(), "nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error logged by an earlier case can't satisfy the
        // check for this one.
        tin::test::LogCapture log;
        // The second argument is the name under which the log reports the layout; the JSON itself
        // comes from the table.
        Widget* root = LayoutReader::widgetFromJsonString(c.json, "broken.json");
        // Expectations don't stop the loop, so one failing case still lets the rest run; the JSON
        // is printed to identify it.
        EXPECT_EQ(root, nullptr) << c.json;
        EXPECT_NE(LayoutReader::getLastError().find(c.reason), std::string::npos)
            << "got: " << LayoutReader::getLastError() << "\nwanted: " << c.reason;
        EXPECT_TRUE(log.contains("layout broken.json rejected: ", LogLevel::Error)) << log.joined();
    }
}

// A file that can't be found is rejected like a malformed one: null for the caller and an error
// that names the layout.
TEST_F(LayoutReading, MissingFileGivesNoTree) {
    tin::test::LogCapture log;
    EXPECT_EQ(LayoutReader::widgetFromJsonFile("no-such-layout.json"), nullptr);
    EXPECT_TRUE(log.contains("layout no-such-layout.json rejected", LogLevel::Error));
}

}  // namespace
