/*
 * Checks a layer as a container: the rectangle it derives from its children, how fades, colours
 * and clones pass down to them, and how it clips drawing. Children added with addChild2 are
 * framework children and those added with addChild are plain ones, and much of the behaviour turns
 * on that difference. The first group of tests works with recorded touches and stepped time. The
 * clip tests use their own fixture, which draws real frames and reads pixels back.
 */
#include "framework/QVLayer.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/TouchFixture.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Rect;
using engine::Vec2;

// With the anchor at the lower left corner, the position is that corner: origin {20, 20} with size
// {10, 10} covers 20 to 30 on both axes, which keeps the expected unions easy to add up.
QVSprite* cornerBox(Vec2 origin, engine::Size size) {
  QVSprite* s = QVSprite::create();
  s->setAnchorPoint(Vec2{0, 0});
  s->setContentSize(size);
  s->setPosition(origin);
  return s;
}

class QVLayerTest : public TouchFixture {};

TEST_F(QVLayerTest, ContentRectangleIsTheUnionOfFrameworkChildren) {
  QVLayer* layer = QVLayer::create();
  layer->addChild2(cornerBox({0, 0}, {10, 10}));
  layer->addChild2(cornerBox({20, 20}, {10, 10}));
  layer->addChild(engine::Sprite::create());  // plain children do not count
  enter(layer);
  // The boxes cover 0 to 10 and 20 to 30, so the union is 30 x 30, gap included.
  EXPECT_EQ(layer->getContentRectInWorld(), Rect(0, 0, 30, 30));
  EXPECT_EQ(layer->getContentScaleSize(), engine::Size(30, 30));
  // Moving the layer shifts the world rectangle by the same amount, while the untransformed one
  // stays at the origin.
  layer->setPosition(Vec2{100, 50});
  EXPECT_EQ(layer->getContentRectInWorld(), Rect(100, 50, 30, 30));
  EXPECT_EQ(layer->getContentRectNotTransform(), Rect(0, 0, 30, 30));

  // Without framework children there is no union to take, so the layer's own content size at its
  // position is used.
  QVLayer* empty = QVLayer::create();
  empty->setContentSize({40, 20});
  empty->setPosition(Vec2{5, 5});
  enter(empty);
  EXPECT_EQ(empty->getContentRectInWorld(), Rect(5, 5, 40, 20));
}

TEST_F(QVLayerTest, LayerIsTouchedThroughItsChildrenRectangle) {
  QVLayer* layer = QVLayer::create();
  layer->addChild2(cornerBox({100, 100}, {50, 50}));
  layer->setOnClick(&recorder_, &EventRecorder::onClick);
  enter(layer);
  // Inside the child's box, which spans 100 to 150 on both axes.
  stage_.tap({120, 120});
  stage_.advance(1);
  stage_.tap({400, 400});  // inside the layer's full-screen size, outside its children
  EXPECT_EQ(recorder_.count("click"), 1);
}

TEST_F(QVLayerTest, FadeOutHidesPlainChildrenAndTheLayerButNotFrameworkChildrenAtDepthZero) {
  QVLayer* layer = QVLayer::create();
  engine::Sprite* plain = engine::Sprite::create();
  QVSprite* framework = cornerBox({0, 0}, {10, 10});
  layer->addChild(plain);
  layer->addChild2(framework);
  enter(layer);
  // A 0.3 s fade after a 0.2 s wait, so it ends at 0.5 s, where the second advance stops.
  layer->runActionFadeOut(0.3f, 0.2f, true, 0, false);
  stage_.advance(0.2);
  EXPECT_EQ(plain->getOpacity(), 255);  // still waiting
  stage_.advance(0.3);
  EXPECT_EQ(plain->getOpacity(), 0);
  EXPECT_FALSE(plain->isVisible());
  // Depth 0 still fades the framework child's opacity to 0, but leaves its visible flag alone.
  EXPECT_EQ(framework->getOpacity(), 0);
  EXPECT_TRUE(framework->isVisible());
  EXPECT_FALSE(layer->isVisible());
}

TEST_F(QVLayerTest, FadeInReachesHiddenChildrenOnlyWithinTheDepth) {
  QVLayer* outer = QVLayer::create();
  QVLayer* inner = QVLayer::create();
  QVSprite* leaf = cornerBox({0, 0}, {10, 10});
  leaf->setVisible(false);
  inner->addChild2(leaf);
  inner->setVisible(false);
  outer->addChild2(inner);
  enter(outer);
  outer->runActionFadeIn(0.1f, 0, true, 1, false);
  stage_.advance(0.2);
  EXPECT_TRUE(inner->isVisible());
  EXPECT_FALSE(leaf->isVisible());  // depth 1 reaches the inner layer, not its children
  // Depth counts levels below the layer it is called on: 1 is the inner layer, 2 its leaf.
  outer->runActionFadeIn(0.1f, 0, true, 2, false);
  stage_.advance(0.2);
  EXPECT_TRUE(leaf->isVisible());
}

TEST_F(QVLayerTest, PictureOperationsReachFrameworkChildren) {
  QVLayer* layer = QVLayer::create();
  // A layer without children reports white until a colour is set.
  EXPECT_EQ(layer->getColor2(), engine::Color3B::white());
  QVSprite* a = cornerBox({0, 0}, {10, 10});
  QVSprite* b = cornerBox({20, 0}, {10, 10});
  layer->addChild2(a);
  layer->addChild2(b);
  layer->setOpacity2(70);
  layer->setColor2({9, 8, 7});
  EXPECT_EQ(a->getOpacity(), 70);
  EXPECT_EQ(b->getColor(), (engine::Color3B{9, 8, 7}));
  EXPECT_EQ(layer->getColor2(), (engine::Color3B{9, 8, 7}));
  // Passing true as the second argument carries the disabled state down to the children.
  layer->setEnabled(false, true);
  EXPECT_FALSE(b->isEnabled());
  // Unloading the pictures also hides the layer itself.
  layer->unloadSpriteTexture();
  EXPECT_FALSE(layer->isVisible());
}

TEST_F(QVLayerTest, CloneCopiesFrameworkChildrenAndPlainSpritesOnRequest) {
  QVLayer* layer = QVLayer::create();
  layer->setContentSize({300, 200});
  // Tags 42 and 43 let each child be found again in the copies, and z-order 3 shows that the order
  // is copied too.
  layer->addChild2(cornerBox({5, 6}, {10, 10}), 3, 42);
  engine::Sprite* plain = engine::Sprite::create();
  plain->setPosition(Vec2{7, 8});
  layer->addChild(plain, 1, 43);
  layer->setUserTag(2.5f);
  // The second argument decides about plain sprites: with false the copy has one child, with true
  // it has both.
  auto* shallow = static_cast<QVLayer*>(layer->clone(false, false));
  auto* deep = static_cast<QVLayer*>(layer->clone(false, true));
  EXPECT_EQ(shallow->getContentSize(), engine::Size(300, 200));
  EXPECT_EQ(shallow->getUserTag(), 2.5f);
  EXPECT_EQ(shallow->getChildrenCount(), 1u);
  ASSERT_NE(shallow->getChildByTag(42), nullptr);
  EXPECT_EQ(shallow->getChildByTag(42)->getZOrder(), 3);
  EXPECT_EQ(shallow->getChildByTag(42)->getPosition(), (Vec2{5, 6}));
  EXPECT_EQ(deep->getChildrenCount(), 2u);
  ASSERT_NE(deep->getChildByTag(43), nullptr);
  EXPECT_EQ(deep->getChildByTag(43)->getPosition(), (Vec2{7, 8}));
}

// Clipping draws through the scissor test on the GL stage.
class QVLayerClipTest : public testing::Test {
 protected:
  // A failed assertion here ends SetUp and the test body is skipped, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    scene_ = engine::Scene::create();
    stage_.run(scene_);
    engine::Texture2D* white = engine::TextureCache::instance().addUIImage(
        mibbo::testing::solidImage(1, 1, {255, 255, 255, 255}), "white");
    fill_ = engine::Sprite::createWithTexture(white);
    // A single white pixel anchored at the lower left corner and stretched to 1024 x 768 gives a
    // fill whose painted area is easy to predict.
    fill_->setAnchorPoint(Vec2{0, 0});
    fill_->setScaleX(1024);
    fill_->setScaleY(768);
    layer_ = QVLayer::create();
    layer_->addChild(fill_);
    scene_->addChild(layer_);
  }
  // Runs before stage_ is destroyed, so the caches are released while the stage still exists.
  void TearDown() override { engine::Runtime::releaseCaches(); }

  // Whether the pixel at a design point (one pixel per unit on this stage) is painted.
  bool painted(int x, int y) {
    // Image rows count from the top and design y from the bottom, so y is flipped: in an image 768
    // high, y = 150 reads row 617. Each call captures anew, so call stage_.frame() after a change.
    engine::Image image = stage_.capture();
    return image.pixel(x, image.height() - 1 - y).r > 128;
  }

  engine::RenderStage stage_;
  // Plain pointers into the scene, which this fixture does not delete.
  engine::Scene* scene_ = nullptr;
  QVLayer* layer_ = nullptr;
  engine::Sprite* fill_ = nullptr;
};

TEST_F(QVLayerClipTest, ClipInParentSpaceStaysOnScreenWhileTheLayerMoves) {
  // With true the rectangle is in the parent's space: x from 100 to 300 and y from 100 to 200.
  layer_->setClipArea(Rect(100, 100, 200, 100), true);
  // The fill now spans -500 to 2500, so it still covers every sampled point after the layer moves
  // by 300. An unpainted point is then due to the clip and not to a missing fill.
  fill_->setPosition(Vec2{-500, -500});
  fill_->setScaleX(3000);
  fill_->setScaleY(3000);
  stage_.frame();
  EXPECT_TRUE(painted(150, 150));
  EXPECT_FALSE(painted(50, 150));
  EXPECT_FALSE(painted(150, 250));
  EXPECT_EQ(layer_->getScissorRect(), Rect(100, 100, 200, 100));
  layer_->setPosition(Vec2{300, 0});
  stage_.frame();
  // Had the clip moved along, it would cover x from 400 to 600 and this point would be dark.
  EXPECT_TRUE(painted(150, 150));
  EXPECT_FALSE(painted(350, 150));
}

TEST_F(QVLayerClipTest, ClipInOwnSpaceMovesWithTheLayer) {
  // With false the rectangle is in the layer's own space, so after the move by 300 it covers x
  // from 400 to 600: 150 is cut off and 450 is painted.
  layer_->setClipArea(Rect(100, 100, 200, 100), false);
  fill_->setPosition(Vec2{-500, -500});
  fill_->setScaleX(3000);
  fill_->setScaleY(3000);
  layer_->setPosition(Vec2{300, 0});
  stage_.frame();
  EXPECT_FALSE(painted(150, 150));
  EXPECT_TRUE(painted(450, 150));
  // Without the clip the fill reaches x = 150 again, as its left edge is at -200.
  layer_->setClipEnabled(false);
  stage_.frame();
  EXPECT_TRUE(painted(150, 150));
}

}  // namespace
