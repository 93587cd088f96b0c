/*
 * Renders sprites and compares single pixels to check placement, colouring, atlas frames, children
 * and batching. Several tests use a 2 x 2 picture with a different colour in each quarter, so a
 * turn or flip shows in where the colours land. addSprite() scales it to 20 x 20 units; a test
 * then sets properties, calls frame() to draw the scene, and samples the result with at() in
 * design units. Table rows remove their sprite so that it cannot cover the next one.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/render/DrawingTest.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Sprite;
using engine::Vec2;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A 2 x 2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants() {
  Image image(2, 2, {}, false);
  // Row 0 is the top of the image, whereas heights on screen grow upwards.
  image.setPixel(0, 0, kRed);
  image.setPixel(1, 0, kGreen);
  image.setPixel(0, 1, kBlue);
  image.setPixel(1, 1, kWhite);
  return image;
}

class SpriteTest : public mibbo::testing::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    picture_ = writePicture("quadrants.png", quadrants());
  }

  // A sprite of the picture, ten design units per picture pixel, sharp edges.
  Sprite* addSprite(Vec2 position) {
    Sprite* sprite = Sprite::create(picture_);
    // Without smoothing each picture pixel stays a flat 10 x 10 block, so exact colour comparisons
    // hold right up to its edges.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setScale(10);
    sprite->setPosition(position);
    scene_->addChild(sprite);
    return sprite;
  }

  std::string picture_;
};

TEST_F(SpriteTest, PositionAnchorAndFlipPlaceThePicture) {
  struct Case {
    const char* name;
    Vec2 anchor;
    bool flipX, flipY;
    float rotation;
    Vec2 topLeftQuarter;  // centre of the sprite's top-left quarter on screen
    Color4B topLeft, bottomRight;
  };
  // Centred at (100, 100) the sprite spans 90 .. 110, so its top-left quarter is centred at (95,
  // 105). Anchored at the origin it spans 100 .. 120, anchored top right 80 .. 100. A quarter turn
  // clockwise brings the bottom-left blue to the top left and the top-right green to the bottom
  // right. A half turn around the origin anchor swings the sprite down and left to 80 .. 100.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, false, false, 0, {95, 105}, kRed, kWhite},
      {"anchored at the origin", {0, 0}, false, false, 0, {105, 115}, kRed, kWhite},
      {"anchored top right", {1, 1}, false, false, 0, {85, 95}, kRed, kWhite},
      {"flipped x", {0.5f, 0.5f}, true, false, 0, {95, 105}, kGreen, kBlue},
      {"flipped y", {0.5f, 0.5f}, false, true, 0, {95, 105}, kBlue, kGreen},
      {"flipped both", {0.5f, 0.5f}, true, true, 0, {95, 105}, kWhite, kRed},
      {"turned a quarter clockwise", {0.5f, 0.5f}, false, false, 90, {95, 105}, kBlue, kGreen},
      {"turned around the origin anchor", {0, 0}, false, false, 180, {85, 95}, kWhite, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = addSprite({100, 100});
    sprite->setAnchorPoint(c.anchor);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    sprite->setRotation(c.rotation);
    Image shot = frame();
    Vec2 p = c.topLeftQuarter;
    EXPECT_EQ(at(shot, p.x, p.y), c.topLeft);
    // Quarter centres are 10 units apart and 5 from the sprite's edge, so the points 6 units out
    // lie just beyond it.
    EXPECT_EQ(at(shot, p.x + 10, p.y - 10), c.bottomRight);
    EXPECT_EQ(at(shot, p.x - 6, p.y), kBlack);   // just left of the sprite
    EXPECT_EQ(at(shot, p.x, p.y + 6), kBlack);   // just above
    sprite->removeFromParent();
  }
}

TEST_F(SpriteTest, TintAndOpacityScaleTheColours) {
  Sprite* sprite = addSprite({100, 100});
  sprite->setColor({255, 128, 0});
  Image tinted = frame();
  // The tint multiplies each channel: white becomes the tint itself, while red stays as it is
  // because its green and blue are already 0.
  EXPECT_EQ(at(tinted, 105, 95), (Color4B{255, 128, 0, 255}));  // the white quarter
  EXPECT_EQ(at(tinted, 95, 105), kRed);

  sprite->setColor({255, 255, 255});
  sprite->setOpacity(128);
  Image faded = frame();  // over the black clear colour
  Color4B white = at(faded, 105, 95);
  EXPECT_NEAR(white.r, 128, 1);
  EXPECT_NEAR(white.g, 128, 1);
  // Blending over an opaque background leaves it opaque: 128 + 255 * 127 / 255 = 255.
  EXPECT_EQ(white.a, 255);
}

TEST_F(SpriteTest, RotatedAtlasFrameIsDrawnUpright) {
  // A picture two pixels wide (red, green) stored turned a quarter clockwise: red on top.
  Image stored(1, 2, {}, false);
  stored.setPixel(0, 0, kRed);
  stored.setPixel(0, 1, kGreen);
  engine::Texture2D* texture = engine::TextureCache::instance().addUIImage(stored, "rotated");
  texture->setAliasTexParameters();
  // The rectangle gives the upright size 2 x 1 although the stored pixels are 1 x 2; the flag says
  // that they are stored turned.
  engine::RefPtr<engine::SpriteFrame> frame =
      engine::SpriteFrame::create(texture, {0, 0, 2, 1}, true, {}, {2, 1});  // outlives the pool
  struct Case {
    const char* name;
    bool flipX;
    Color4B left, right;
  };
  // The flip must act on the upright picture: along the stored picture's x axis, only one pixel
  // wide, it would change nothing.
  const Case cases[] = {{"upright", false, kRed, kGreen}, {"flipped x", true, kGreen, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{2, 1}));
    sprite->setScale(10);
    sprite->setPosition({100, 100});
    sprite->setFlipX(c.flipX);
    scene_->addChild(sprite);
    // The explicit this is required, as the local sprite frame hides the method of the same name.
    Image shot = this->frame();
    EXPECT_EQ(at(shot, 95, 100), c.left);
    EXPECT_EQ(at(shot, 105, 100), c.right);
    sprite->removeFromParent();
  }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInTheUntrimmedSize) {
  engine::Texture2D* texture =
      engine::TextureCache::instance().addUIImage(mibbo::testing::solidImage(1, 1, kRed), "dot");
  // A 1 x 1 dot trimmed out of a 5 x 5 picture, its centre 2 units right of the picture's.
  auto* dot = engine::SpriteFrame::create(texture, {0, 0, 1, 1}, false, {2, 0}, {5, 5});
  engine::SpriteFrameCache::instance().addSpriteFrame(dot, "dot.png");
  Sprite* sprite = Sprite::createWithSpriteFrameName("dot.png");
  ASSERT_NE(sprite, nullptr);
  // The sprite reports the untrimmed size, so its anchor refers to the centre of the 5 x 5 picture
  // and not to the dot's.
  EXPECT_EQ(sprite->getContentSize(), (engine::Size{5, 5}));
  sprite->setScale(10);
  sprite->setPosition({100, 100});
  scene_->addChild(sprite);
  Image shot = frame();
  EXPECT_EQ(at(shot, 120, 100), kRed);  // 100 + 2 * 10
  EXPECT_EQ(at(shot, 100, 100), kBlack);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
}

TEST_F(SpriteTest, PictureThatCannotBeDecodedGivesAnEmptySpriteAndALogLine) {
  std::string broken = folder_.file("broken.png");
  std::ofstream(broken) << "garbage";
  // Must exist before the sprite is created, or the log line would be missed.
  mibbo::testing::LogCapture log;
  Sprite* sprite = Sprite::create(broken);
  // Unlike an unknown frame name, an undecodable file still gives a sprite, only one without
  // texture or size.
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), (engine::Size{0, 0}));
  EXPECT_TRUE(log.has(engine::LogId::ImageUndecodable, "broken.png"));
  scene_->addChild(sprite);
  frame();  // draws nothing, does not crash
  EXPECT_EQ(stage_.lastFrameStats().quads, 0);
}

TEST_F(SpriteTest, ReinitKeepsThePlaceInTheTreeAndResetsThePicture) {
  Sprite* sprite = addSprite({100, 100});
  Sprite* child = Sprite::create();
  sprite->addChild(child);
  // These values differ from what the checks below expect, so a reset can be told from a property
  // left alone.
  sprite->setAnchorPoint({0, 0});
  sprite->setFlipX(true);
  sprite->setOpacity(10);
  sprite->setBlendFunc(engine::BlendFunc::additive());

  engine::Texture2D* other =
      engine::TextureCache::instance().addUIImage(mibbo::testing::solidImage(3, 4, kBlue), "b");
  // Position, scale and children survive; anchor, flip, opacity and blend function return to their
  // defaults, and the size follows the new texture.
  sprite->initWithTexture(other);
  EXPECT_EQ(sprite->getPosition(), (Vec2{100, 100}));
  EXPECT_EQ(sprite->getScale(), 10);
  EXPECT_EQ(sprite->getChildrenCount(), 1u);
  EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(sprite->isFlipX());
  EXPECT_EQ(sprite->getOpacity(), 255);
  EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::premultiplied());
  EXPECT_EQ(sprite->getContentSize(), (engine::Size{3, 4}));
}

// A sprite with children draws the ones below zero behind it and the others in front, in its own
// space; a hidden sprite hides them too.
TEST_F(SpriteTest, ChildrenDrawBehindAndInFrontOfTheSprite) {
  auto solid = [](Color4B color, const char* key) {
    Sprite* child = Sprite::createWithTexture(
        engine::TextureCache::instance().addUIImage(mibbo::testing::solidImage(2, 2, color), key));
    child->setPosition({1, 1});  // the centre of the parent's 2 x 2 picture
    return child;
  };
  Sprite* parent = addSprite({100, 100});
  // Scales multiply down the tree: 2 picture pixels * 2 * 10 are 40 units, or 80 .. 120 on screen.
  // The front child spans only 95 .. 105, which leaves the parent visible at (93, 107).
  Sprite* back = solid(kGreen, "behind");
  back->setScale(2);  // 40 x 40 units on screen, around the parent's 20 x 20
  parent->addChild(back, -1);
  Sprite* front = solid(kBlue, "before");
  front->setScale(0.5f);  // 10 x 10 units over the parent's centre
  parent->addChild(front, 1);
  Sprite* hidden = addSprite({300, 300});
  hidden->addChild(solid(kGreen, "hidden"));
  hidden->setVisible(false);

  Image shot = frame();
  EXPECT_EQ(at(shot, 85, 100), kGreen);   // the child behind, beyond the parent
  EXPECT_EQ(at(shot, 93, 107), kRed);     // the parent over it
  EXPECT_EQ(at(shot, 98, 102), kBlue);    // the child in front
  EXPECT_EQ(at(shot, 300, 300), kBlack);  // neither the hidden sprite nor its child
}

TEST_F(SpriteTest, SpritesOfOneTextureDrawInOneCall) {
  engine::Texture2D* other =
      engine::TextureCache::instance().addUIImage(mibbo::testing::solidImage(2, 2, kBlue), "o");
  const int count = 50;
  for (int i = 0; i < count; ++i) addSprite({10.0f * i, 300});
  frame();
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(stage_.lastFrameStats().quads, count);

  // Giving every second sprite the other texture makes each one differ from its neighbours in draw
  // order. That order is kept, so no two can share a call and 50 sprites cost 50 calls.
  for (int i = 0; i < count; i += 2)
    static_cast<Sprite*>(scene_->getChildren()[i])->setTexture(other);
  frame();
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, count);
}

}  // namespace
