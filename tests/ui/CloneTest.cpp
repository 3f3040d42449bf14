// clone(): a new tree of the same widget classes with the same names,
// pictures, settings, callback and layout parameters; other nodes stay behind.
#include "UiPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/GLTestContext.h"

using namespace tin;
using namespace tin::ui;

namespace {

// Writes an 8x8 red and a 4x4 blue picture before each test. The red one's size enters the
// position check of the first test.
class Clone : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tin::test::solidPicture("red.png", 8, 8, 255, 0, 0);
        tin::test::solidPicture("blue.png", 4, 4, 0, 0, 255);
    }
};

// Builds a page holding a button with a nested picture, a text and a plain node, clones it, then
// checks the copy field by field and finally changes the copy to see that the original keeps its
// state.
TEST_F(Clone, CopiesNamesPicturesSettingsAndChildren) {
    Layout* page = Layout::create();
    page->setName("left");
    page->setContentSize(Size(300, 200));
    page->setBackGroundImage("blue.png");
    page->setClippingEnabled(true);
    page->setLayoutType(Layout::Type::Relative);

    Button* paper = Button::create("red.png", "blue.png", "");
    paper->setName("paper-1");
    paper->setTag(7);
    paper->setPressedActionEnabled(true);
    paper->setLayoutParameter(RelativeLayoutParameter::create(RelativeAlign::TopLeft, Margin(5, 6, 0, 0)));
    int calls = 0;
    // The counter is captured by reference, so a copied listener raises this same variable.
    paper->addTouchEventListener([&](Node*, TouchEventType) { ++calls; });
    page->addChild(paper, 3);

    ImageView* thumb = ImageView::create("blue.png");
    thumb->setName("thumb");
    thumb->setTag(5);
    thumb->setScale(0.5f);
    // Nested in the button rather than the page, so the clone has to descend through a widget that
    // is itself a child.
    paper->addChild(thumb);
    Text* label = Text::create("page", "", 18);
    label->setName("label");
    page->addChild(label);
    // A bare Node among the widgets, there to be left out of the copy.
    Node* plain = Node::create();
    plain->setName("plain");
    page->addChild(plain);

    Widget* copy = page->clone();
    ASSERT_NE(copy, nullptr);
    auto* pageCopy = dynamic_cast<Layout*>(copy);
    ASSERT_NE(pageCopy, nullptr);
    EXPECT_EQ(pageCopy->getName(), "left");
    EXPECT_EQ(pageCopy->getContentSize(), Size(300, 200));
    EXPECT_EQ(pageCopy->getBackGroundImageFile(), "blue.png");
    // Equal textures mean the copy shares the loaded picture instead of holding a second one.
    EXPECT_EQ(pageCopy->getBackGroundImageTexture(), page->getBackGroundImageTexture());
    EXPECT_TRUE(pageCopy->isClippingEnabled());
    EXPECT_EQ(pageCopy->getLayoutType(), Layout::Type::Relative);

    auto* paperCopy = seekWidget<Button>(copy, "paper-1");
    ASSERT_NE(paperCopy, nullptr);
    EXPECT_NE(paperCopy, paper);
    EXPECT_EQ(paperCopy->getTag(), 7);
    // The order was given to addChild, not set on the button, so cloning has to pass it on when it
    // adds the child.
    EXPECT_EQ(paperCopy->getLocalZOrder(), 3);
    EXPECT_EQ(paperCopy->getNormalFile(), "red.png");
    EXPECT_EQ(paperCopy->getPressedFile(), "blue.png");
    EXPECT_EQ(paperCopy->getNormalTexture(), paper->getNormalTexture());
    EXPECT_TRUE(paperCopy->isPressedActionEnabled());
    EXPECT_TRUE(paperCopy->isTouchEnabled());
    EXPECT_EQ(paperCopy->getPosition(), paper->getPosition());  // (5 + 4, 200 - 6 - 4)
    // The fixed value guards against both buttons being equally misplaced. Each 4 is half the
    // button's 8-pixel side, and y counts up from the bottom of the 200-high page.
    EXPECT_EQ(paperCopy->getPosition(), Vec2(9, 190));
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(paperCopy->getLayoutParameter());
    ASSERT_NE(parameter, nullptr);
    // Equal values in a separate object: a shared parameter would let a change to one button's
    // margin move the other.
    EXPECT_NE(parameter, paper->getLayoutParameter());
    EXPECT_EQ(parameter->getAlign(), RelativeAlign::TopLeft);
    EXPECT_EQ(parameter->getMargin(), Margin(5, 6, 0, 0));
    // Calls the listener directly, without a touch; the count going from 0 to 1 shows that the
    // copy carries the callback.
    paperCopy->getTouchEventListener()(paperCopy, TouchEventType::Ended);
    EXPECT_EQ(calls, 1);

    auto* thumbCopy = seekWidget<ImageView>(copy, "thumb");
    ASSERT_NE(thumbCopy, nullptr);
    EXPECT_EQ(thumbCopy->getParent(), paperCopy);
    EXPECT_EQ(thumbCopy->getTag(), 5);
    EXPECT_EQ(thumbCopy->getFile(), "blue.png");
    EXPECT_EQ(thumbCopy->getScale(), 0.5f);
    auto* labelCopy = seekWidget<Text>(copy, "label");
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(labelCopy->getString(), "page");
    // Equal sizes suggest the font settings came across along with the string.
    EXPECT_EQ(labelCopy->getContentSize(), label->getContentSize());
    EXPECT_EQ(copy->getChildByName("plain"), nullptr);

    // The copy is independent of its model.
    paperCopy->loadTextureNormal("blue.png");
    // The button's own file name must survive a new picture on the copy.
    EXPECT_EQ(paper->getNormalFile(), "red.png");
}

TEST_F(Clone, ListCopiesItsItemsAndSettings) {
    ListView* list = ListView::create();
    list->setName("pens");
    list->setDirection(ListView::Direction::Horizontal);
    list->setContentSize(Size(200, 50));
    list->setItemsMargin(4);
    list->setBounceEnabled(true);
    for (const char* name : {"a", "b", "c"}) {
        Button* b = Button::create("red.png");
        b->setName(name);
        list->pushBackCustomItem(b);
    }
    CheckBox* box = CheckBox::create("red.png", "blue.png");
    box->setSelected(true);
    list->pushBackCustomItem(box);

    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDirection(), ListView::Direction::Horizontal);
    EXPECT_TRUE(copy->isBounceEnabled());
    EXPECT_EQ(copy->getItemsMargin(), 4);
    // Three buttons and the check box. A count of 8 would mean items were added twice, and
    // asserting here keeps the indexed reads below within range.
    ASSERT_EQ(copy->getItems().size(), 4u);
    EXPECT_EQ(copy->getItem(1)->getName(), "b");
    // Item 1 sits after another item, so its place depends on the direction and margin as well as
    // the order.
    EXPECT_EQ(copy->getItem(1)->getPosition(), list->getItem(1)->getPosition());
    EXPECT_NE(copy->getItem(1), list->getItem(1));
    // Items must hang in the copy's own inner container, not in the original's.
    EXPECT_EQ(copy->getItem(1)->getParent(), copy->getInnerContainer());
    EXPECT_TRUE(dynamic_cast<CheckBox*>(copy->getItem(3))->isSelected());
    // An empty list clones empty (the colours list starts as a copy of the pens list).
    ListView* empty = ListView::create();
    EXPECT_TRUE(dynamic_cast<ListView*>(empty->clone())->getItems().empty());
}

}  // namespace
