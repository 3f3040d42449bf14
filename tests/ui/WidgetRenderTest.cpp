// What widgets draw, read back from a render target: pictures stretched to
// the widget, clipping of panels and lists (nested too), pressed pictures,
// background colours and text.
#include "UiPictures.h"
#include "UiRender.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace tin;
using namespace tin::ui;
using tin::test::Pixel;
using tin::test::pixelUp;
using tin::test::renderTree;

namespace {

// Draws small widget trees into an offscreen target and checks single pixels read back from it.
// The target starts out fully transparent, so kNone at a point means that nothing was drawn there.
// Samples are taken with y counted upwards, which lets them use the same coordinates as the
// widgets' positions. Several tests change a widget and draw the same root again, comparing the
// two results.
const Pixel kNone{0, 0, 0, 0};
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

class WidgetRender : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tin::test::solidPicture("red.png", 8, 8, 255, 0, 0);
        tin::test::solidPicture("blue.png", 4, 4, 0, 0, 255);
    }
    // The size is set after creation so that it replaces the picture's own 8 x 8 and the picture
    // is stretched to w x h.
    static ImageView* redStrip(float w, float h) {
        ImageView* image = ImageView::create("red.png");
        image->setContentSize(Size(w, h));
        return image;
    }
};

// Draws one tree twice. The open pass proves that the item really reaches x = 100, so its absence
// there in the second pass is due to clipping.
TEST_F(WidgetRender, ClippedListHidesItemsOutsideIt) {
    Node* root = Node::create();
    ListView* list = ListView::create();
    list->setDirection(ListView::Direction::Horizontal);
    list->setContentSize(Size(60, 40));
    // The list covers x 10..70 and y 10..50 in the target.
    list->setPosition(Vec2(10, 10));
    list->pushBackCustomItem(redStrip(100, 40));  // reaches x = 110 in the target
    root->addChild(list);

    list->setClippingEnabled(false);
    RefPtr<Image> open = renderTree(root, 128, 64);
    EXPECT_EQ(pixelUp(open.get(), 30, 30), kRed);
    EXPECT_EQ(pixelUp(open.get(), 100, 30), kRed);

    list->setClippingEnabled(true);
    RefPtr<Image> clipped = renderTree(root, 128, 64);
    EXPECT_EQ(pixelUp(clipped.get(), 30, 30), kRed);
    EXPECT_EQ(pixelUp(clipped.get(), 65, 30), kRed);   // just inside (10 + 60)
    EXPECT_EQ(pixelUp(clipped.get(), 72, 30), kNone);  // just outside
    EXPECT_EQ(pixelUp(clipped.get(), 100, 30), kNone);
    EXPECT_EQ(pixelUp(clipped.get(), 30, 5), kNone);
}

// The outer panel covers 0..50 both ways, the inner one x 20..120 and y 0..20, so only x 20..50, y
// 0..20 may show the fill.
TEST_F(WidgetRender, NestedClipsIntersectAndEndWithTheirPanel) {
    Node* root = Node::create();
    Layout* outer = Layout::create();
    outer->setContentSize(Size(50, 50));
    outer->setClippingEnabled(true);
    root->addChild(outer);
    Layout* inner = Layout::create();
    inner->setContentSize(Size(100, 20));
    inner->setPosition(Vec2(20, 0));
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    ImageView* fill = redStrip(200, 200);
    // With its anchor at the corner, the fill spreads right and up from the inner panel's origin
    // and covers all sampled points near the panels; gaps in the red come from clipping.
    fill->setAnchorPoint(Vec2::ZERO);
    inner->addChild(fill);
    // A sibling after the clipping panel is not clipped.
    ImageView* after = ImageView::create("blue.png");
    after->setAnchorPoint(Vec2::ZERO);
    after->setContentSize(Size(10, 10));
    // Lies at x 100..110, y 40..50, outside both panels, so it shows only if their clipping has
    // ended by the time it is drawn.
    after->setPosition(Vec2(100, 40));
    root->addChild(after);

    RefPtr<Image> image = renderTree(root, 128, 64);
    EXPECT_EQ(pixelUp(image.get(), 30, 10), kRed);    // inside both
    EXPECT_EQ(pixelUp(image.get(), 10, 10), kNone);   // outside inner
    EXPECT_EQ(pixelUp(image.get(), 60, 10), kNone);   // inside inner, outside outer
    EXPECT_EQ(pixelUp(image.get(), 30, 30), kNone);   // above inner
    EXPECT_EQ(pixelUp(image.get(), 105, 45), kBlue);  // the sibling
}

TEST_F(WidgetRender, PanelColourPictureOpacityAndButtonStates) {
    Node* root = Node::create();
    Layout* panel = Layout::create();
    panel->setContentSize(Size(20, 20));
    panel->setBackGroundColor(Color3B(0, 255, 0));
    root->addChild(panel);
    Button* button = Button::create("red.png", "blue.png", "");
    button->setPosition(Vec2(50, 10));  // 8 x 8 from its picture: 46..54
    root->addChild(button);
    ImageView* faded = ImageView::create("red.png");
    faded->setPosition(Vec2(80, 10));
    faded->setOpacity(128);
    root->addChild(faded);

    RefPtr<Image> image = renderTree(root, 128, 32);
    EXPECT_EQ(pixelUp(image.get(), 10, 10), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelUp(image.get(), 50, 10), kRed);
    EXPECT_EQ(button->getContentSize(), Size(8, 8));
    Pixel half = pixelUp(image.get(), 80, 10);
    // Red stays at 255 while alpha falls to 128, so colour is expected not to be multiplied by
    // alpha. The tolerance of 2 allows for rounding.
    EXPECT_TRUE(tin::test::near(half, Pixel{255, 0, 0, 128}, 2)) << half;

    button->setHighlighted(true);
    image = renderTree(root, 128, 32);
    EXPECT_EQ(pixelUp(image.get(), 50, 10), kBlue);
    // Replaced pictures show at once.
    button->setHighlighted(false);
    // Blue now has to come from the new normal picture, as the highlight is off. The button also
    // takes the new size of 4 x 4, covering 48..52, so the sample at x = 50 still hits it.
    button->loadTextures("blue.png", "", "");
    image = renderTree(root, 128, 32);
    EXPECT_EQ(pixelUp(image.get(), 50, 10), kBlue);
    EXPECT_EQ(button->getContentSize(), Size(4, 4));
}

// Sizes are checked against loose bounds and against each other, since exact glyph measures depend
// on the font.
TEST_F(WidgetRender, TextDrawsItsGlyphsInsideItsSize) {
    Text* text = Text::create("Hi", "", 32);
    Size one = text->getContentSize();
    EXPECT_GT(one.width, 10);
    EXPECT_GT(one.height, 25);
    text->setString("Hi Hi");
    // Two words plus the space between them must be wider than twice one word.
    EXPECT_GT(text->getContentSize().width, one.width * 2);
    text->setString("Hi\nHi");
    EXPECT_GT(text->getContentSize().height, one.height * 1.5f);
    // Each accented letter takes two bytes. A hex escape runs on while hex digits follow; the t is
    // not one, so it ends the escape.
    text->setString("\xC3\xA9t\xC3\xA9");  // UTF-8 "été"
    EXPECT_GT(text->getContentSize().width, 10);

    text->setString("H");
    text->setTextColor(Color3B(0, 0, 255));
    // Puts the text's box at 0..width, 0..height, which the comparison in the loop relies on.
    text->setAnchorPoint(Vec2::ZERO);
    Node* root = Node::create();
    root->addChild(text);
    RefPtr<Image> image = renderTree(root, 64, 64);
    Size size = text->getContentSize();
    int inked = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Pixel p = pixelUp(image.get(), x, y);
            // Fully transparent pixels are background; the rest, faint glyph edges included, count
            // as ink.
            if (p.a == 0) continue;
            if (x < size.width && y < size.height) {
                ++inked;
                EXPECT_EQ(p.r, 0);
                // Smoothed edges may be weaker than full blue, so only the presence of blue is
                // required.
                EXPECT_GT(p.b, 0);
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inked, 40);  // an "H" at 32 px has two stems and a bar
    EXPECT_EQ(outside, 0);
}

}  // namespace
