// What an armature puts on the screen: bone colour and re-skinned displays
// reach the pixels, and the armature's box and anchor place it.
#include "ArmatureFixture.h"

namespace tin::test {
namespace {

using DrawTest = ArmatureFixture;

RefPtr<Image> render(Node* node) {
    return drawAlone(node, 64, 64, Color4F(0, 0, 0, 1));
}

// Image rows run from the top; node y runs up.
Pixel at(const Image* image, float x, float y) {
    return pixelAt(image, static_cast<int>(x), 63 - static_cast<int>(y));
}

TEST_F(DrawTest, TheSetupPoseIsMeasuredAndPlacedByItsOrigin) {
    // The body's 20 x 20 picture is centred on the origin; the arm's 4 x 4
    // one starts 10 units right of it: the box is (-10, -10) to (14, 10).
    EXPECT_EQ(puppet->getContentSize(), Size(24, 20));
    EXPECT_NEAR(puppet->getAnchorPoint().x, 10.0f / 24, 1e-5f);
    EXPECT_NEAR(puppet->getAnchorPoint().y, 0.5f, 1e-5f);
    puppet->setPosition(Vec2(32, 32));
    RefPtr<Image> image = render(puppet);
    EXPECT_EQ(at(image.get(), 32, 32), (Pixel{255, 255, 255, 255}));  // body
    EXPECT_EQ(at(image.get(), 23, 41), (Pixel{255, 255, 255, 255}));  // its corner
    EXPECT_EQ(at(image.get(), 21, 32), (Pixel{0, 0, 0, 255}));        // outside it
    EXPECT_EQ(at(image.get(), 43, 32), (Pixel{0, 0, 255, 255}));      // the arm
    EXPECT_EQ(at(image.get(), 47, 32), (Pixel{0, 0, 0, 255}));

    puppet->setAnchorPoint(Vec2(0, 0));  // now the box's corner is at the position
    image = render(puppet);
    EXPECT_EQ(at(image.get(), 33, 33), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(image.get(), 31, 31), (Pixel{0, 0, 0, 255}));
}

TEST_F(DrawTest, BoneColourReachesTheDrawnPixelsOverTheKeyFrames) {
    puppet->setPosition(Vec2(32, 32));
    Bone* body = puppet->getBone("body");
    body->setColor(Color3B(255, 0, 0));
    RefPtr<Image> image = render(puppet);
    EXPECT_TRUE(near(at(image.get(), 32, 32), Pixel{255, 0, 0, 255}, 1)) << at(image.get(), 32, 32);
    // The arm is a bone of its own: untouched.
    EXPECT_EQ(at(image.get(), 43, 32), (Pixel{0, 0, 255, 255}));

    // A key-frame tint multiplies with it: the jump's half-way pink
    // (255, 128, 128) under a yellow bone colour is (255, 128, 0), and its
    // half-way opacity 192 lets 192/255 of that over the black.
    body->setColor(Color3B(255, 255, 0));
    puppet->getAnimation()->play("jump");
    step(1.0f / 30, 5);
    puppet->setPosition(Vec2(32, 32 - 50));  // the body is 50 up at frame 5
    image = render(puppet);
    EXPECT_TRUE(near(at(image.get(), 32, 32), Pixel{192, 96, 0, 255}, 2)) << at(image.get(), 32, 32);
}

TEST_F(DrawTest, AReskinnedBoneShowsTheNewImage) {
    puppet->setPosition(Vec2(32, 32));
    Bone* body = puppet->getBone("body");
    ASSERT_TRUE(body->addDisplayImage(kArmatureData + "Puppet/green.png", 0));
    EXPECT_EQ(body->getDisplayCount(), 2u);
    RefPtr<Image> image = render(puppet);
    EXPECT_EQ(at(image.get(), 32, 32), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(at(image.get(), 23, 41), (Pixel{0, 255, 0, 255}));  // where the old picture was
    // The colour of the bone tints the new skin too.
    body->setColor(Color3B(128, 128, 128));
    image = render(puppet);
    EXPECT_TRUE(near(at(image.get(), 32, 32), Pixel{0, 128, 0, 255}, 1)) << at(image.get(), 32, 32);
    EXPECT_FALSE(body->addDisplayImage(kArmatureData + "Puppet/none.png", 0));
}

TEST_F(DrawTest, HiddenArmatureDrawsNothing) {
    puppet->setPosition(Vec2(32, 32));
    puppet->setVisible(false);
    RefPtr<Image> image = render(puppet);
    EXPECT_EQ(at(image.get(), 32, 32), (Pixel{0, 0, 0, 255}));
}

}  // namespace
}  // namespace tin::test
