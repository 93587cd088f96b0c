/*
 * Shows pictures and screenshots in a framed photo layer and checks its layout, its buttons and
 * the release of its pixels. The fixture creates the layer without adding it to the scene; tests
 * add the buttons, enter the scene and then call show or snapShow, in that order, because the
 * layer notes at entry which buttons are hidden. Expected positions are computed from the boxes of
 * the frame and the photo, not written down as fixed numbers. Clicks arrive as sender tags in a
 * log, and saving to the gallery goes through the recording shell.
 */
#include "kit/ZFSnapshotLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"
#include "framework/QVSprite.h"
#include "platform/ShellAction.h"
#include "support/TemporaryFolder.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kit_testing::SenderLog;
using zf::ZFSnapshotLayer;

// A wide landscape screen: 1366 x 768 pixels show 1024 x 576 design units.
class ZFSnapshotLayerTest : public kit_testing::KitTest {
 protected:
  ZFSnapshotLayerTest() : KitTest({1366, 768}) {}

  void SetUp() override {
    KitTest::SetUp();
    // The base set-up has to run first, because it points the resource root at the test pictures
    // and create fails without the frame picture.
    layer_ = ZFSnapshotLayer::create();
    ASSERT_NE(layer_, nullptr);
    layer_->setOnButtonClick(&log_, &SenderLog::onClick);
  }
  // The layer with a close button and `count` share buttons (the second one hidden when asked).
  void addButtons(int count, bool hideSecond = false) {
    layer_->addButton("button/snapshot/close.png", ZFSnapshotLayer::kCloseButtonTag, 1, 0, 0,
                      nullptr, nullptr, -128);
    const char* files[] = {"button/snapshot/facebook.png", "button/snapshot/email.png",
                           "button/snapshot/photos.png"};
    const int tags[] = {104, 102, 110};
    for (int i = 0; i < count; ++i) {
      QVSprite* button = layer_->addButton(files[i], tags[i], 0.7f, 0, 0, "_", "selected", -128);
      ASSERT_NE(button, nullptr);
      // The button is hidden before the layer enters the scene, which is the moment the layer
      // looks at.
      if (i == 1 && hideSecond) button->setVisible(false);
    }
  }
  void enter() { scene_->addChild(layer_, 50000); }
  static engine::Texture2D* picture(int width, int height) {
    return engine::TextureCache::instance().addUIImage(
        mibbo::testing::solidImage(width, height, {0, 0, 255, 255}),
        "picture" + std::to_string(width) + "x" + std::to_string(height));
  }
  Rect frameBox() const { return layer_->getFrame()->boundingBox(); }
  Rect photoBox() const { return layer_->getPhoto()->boundingBox(); }
  static Rect box(engine::Node* node) { return node->boundingBox(); }
  Size visible() const { return engine::Director::getInstance()->getVisibleSize(); }

  ZFSnapshotLayer* layer_ = nullptr;
  SenderLog log_;
};

TEST_F(ZFSnapshotLayerTest, FrameKeepsThePicturesAspectAtTheHeightScaleAndFitsTheVisibleArea) {
  // About 575.72 units, not a whole number, which is why the checks below allow a small tolerance.
  const float vh = visible().height;  // 768 * 1024 / 1366
  ASSERT_EQ(visible().width, 1024);
  addButtons(1);
  enter();
  struct Case {
    int width, height;
    float layerScale;  // 1 unless the frame would be wider than the visible area
  };
  // 1366 x 768 gives a frame 1024 - 20 = 1004 wide, which fits. 3000 x 768 gives about 2228.9, so
  // the layer shrinks to 1024 / 2228.9, about 0.459; the 0 marks that case. The first picture
  // comes again at the end to prove that the scale returns to 1.
  const Case cases[] = {{1366, 768, 1}, {1024, 768, 1}, {3000, 768, 0}, {1366, 768, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    layer_->show(picture(c.width, c.height), false);
    Rect f = frameBox();
    EXPECT_NEAR(f.size.height, vh, 1e-3);
    EXPECT_NEAR(f.size.width, vh * c.width / c.height - 20, 1e-2);
    EXPECT_EQ(layer_->getFrame()->getPosition(), (Vec2{512, 384}));
    EXPECT_NEAR(photoBox().size.height, vh * 0.775f, 1e-2);
    float expected = c.layerScale != 0 ? c.layerScale : 1024 / f.size.width;
    EXPECT_NEAR(layer_->getScale(), expected, 1e-5);
    EXPECT_TRUE(layer_->isVisible());
  }
}

TEST_F(ZFSnapshotLayerTest, ShareButtonsSpreadEvenlyOverThePhotoOrSitAtItsRightEdge) {
  for (int count : {3, 2, 1}) {
    SCOPED_TRACE(count);
    layer_ = ZFSnapshotLayer::create();
    addButtons(count);
    enter();
    layer_->show(picture(1366, 768), false);
    Rect p = photoBox();
    std::vector<QVSprite*> buttons = layer_->getButtons();
    // The close button was added as well but is not in this list, so the count is that of the
    // share buttons.
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(count));
    float y = (p.minY() + frameBox().minY() + layer_->getFrame()->getScaleY() * 34) / 2;
    for (QVSprite* b : buttons) EXPECT_NEAR(b->getPositionY(), y, 1e-3);
    if (count == 1) {
      EXPECT_NEAR(box(buttons[0]).maxX(), p.maxX() - 20, 1e-3);
    } else {
      // The first gap is measured and the others must match it. Three buttons leave four equal
      // gaps: one at each end and two between them.
      float gap = box(buttons[0]).minX() - p.minX();
      EXPECT_GT(gap, 0);
      for (std::size_t i = 1; i < buttons.size(); ++i)
        EXPECT_NEAR(box(buttons[i]).minX() - box(buttons[i - 1]).maxX(), gap, 1e-3);
      EXPECT_NEAR(p.maxX() - box(buttons.back()).maxX(), gap, 1e-3);
    }
    // The next round makes a layer of its own, so this one has to leave the scene.
    layer_->removeFromParent();
  }
}

TEST_F(ZFSnapshotLayerTest, CloseButtonSitsInTheFramesUpperRightCorner) {
  addButtons(0);
  enter();
  layer_->show(picture(1366, 768), false);
  Rect f = frameBox();
  engine::Sprite* frame = layer_->getFrame();
  EXPECT_EQ(layer_->getCloseButton()->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  // The offsets 66 and 42 are in units of the frame picture, so they are multiplied by the frame's
  // scale before they are taken off its corner.
  EXPECT_NEAR(layer_->getCloseButton()->getPositionX(), f.maxX() - frame->getScaleX() * 66, 1e-3);
  EXPECT_NEAR(layer_->getCloseButton()->getPositionY(), f.maxY() - frame->getScaleY() * 42, 1e-3);
}

TEST_F(ZFSnapshotLayerTest, AButtonHiddenAtEntryStaysHiddenWheneverTheControlsShow) {
  addButtons(3, true);
  enter();
  const std::vector<QVSprite*>& buttons = layer_->getButtons();
  for (bool flash : {false, true}) {
    SCOPED_TRACE(flash);
    layer_->show(picture(1366, 768), flash);
    // Long enough for the flash and the wait after it, so both rounds are compared with the
    // controls out.
    stage_.advance(0.6);
    EXPECT_TRUE(buttons[0]->isVisible());
    EXPECT_FALSE(buttons[1]->isVisible());
    EXPECT_TRUE(buttons[2]->isVisible());
    EXPECT_TRUE(layer_->getCloseButton()->isVisible());
    layer_->hide(false);
    EXPECT_FALSE(buttons[0]->isVisible());
  }
}

TEST_F(ZFSnapshotLayerTest, ButtonsWaitForTheFlashThenClickAndCloseHidesTheLayer) {
  addButtons(3);
  enter();
  layer_->show(picture(1366, 768), true);
  QVSprite* email = layer_->getButtons()[1];
  // The buttons are laid out by show even while they are hidden, so the point can be taken now and
  // tapped before and after they appear.
  Vec2 emailAt = centreOf(email);
  EXPECT_TRUE(layer_->getFlash()->isVisible());
  EXPECT_FALSE(email->isVisible());
  stage_.advance(0.25);
  EXPECT_FALSE(layer_->getFlash()->isVisible());
  stage_.tap(emailAt);  // still disabled
  EXPECT_TRUE(log_.tags.empty());
  stage_.advance(0.3);
  EXPECT_TRUE(email->isVisible());
  EXPECT_TRUE(email->isEnabled());
  stage_.tap(emailAt);
  stage_.tap(centreOf(layer_->getCloseButton()));
  // The first tap on the email button left no tag, and the tap on the close button is reported as
  // 3104 as well as hiding the layer.
  EXPECT_EQ(log_.tags, (std::vector<int>{102, 3104}));
  EXPECT_FALSE(layer_->isVisible());
}

TEST_F(ZFSnapshotLayerTest, WhileVisibleTheLayerSwallowsEveryTouchInTheWindow) {
  struct Behind {
    void onClick(engine::Node*, void*) { ++clicks; }
    int clicks = 0;
  } back;
  QVSprite* under = QVSprite::create();
  under->setContentSize({1024, 768});
  under->setPosition({512, 384});
  under->setOnClick(&back, &Behind::onClick);
  scene_->addChild(under);
  addButtons(1);
  enter();
  layer_->show(picture(1366, 768), false);
  // The frame is 1004 wide around x = 512 and so spans 10..1014: x = 5 misses it, while y = 100 is
  // within its height.
  stage_.tap({5, 100});  // far outside the frame
  EXPECT_EQ(back.clicks, 0);
  layer_->hide(true);
  // Passing true reports the hide with the tag of the close button, as if it had been clicked.
  EXPECT_EQ(log_.tags, std::vector<int>{3104});
  stage_.tap({5, 100});
  EXPECT_EQ(back.clicks, 1);
}

TEST_F(ZFSnapshotLayerTest, HidingDuringTheFlashKeepsTheControlsHidden) {
  addButtons(1);
  enter();
  layer_->show(picture(1366, 768), true);
  stage_.advance(0.1);
  layer_->hide(false);
  // The controls would have come out about half a second after show. Waiting a full second proves
  // that hiding cancelled that step.
  stage_.advance(1);
  EXPECT_FALSE(layer_->isVisible());
  EXPECT_FALSE(layer_->getButtons()[0]->isVisible());
  EXPECT_FALSE(layer_->getButtons()[0]->isEnabled());
}

TEST_F(ZFSnapshotLayerTest, SnapShowCapturesTheVisibleAreaOfANode) {
  addButtons(1);
  enter();
  layer_->snapShow(scene_, false, false);
  engine::Texture2D* shot = layer_->getPhoto()->getTexture();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->pixelsWide(), 1024);
  // The cast drops the fraction: 575.72 units give 575 pixels.
  EXPECT_EQ(shot->pixelsHigh(), static_cast<int>(visible().height));  // whole pixels
  EXPECT_TRUE(layer_->isVisible());
  // The photo and QVUtils share one texture, so hiding the layer has to make both let go of it.
  EXPECT_EQ(QVUtils::getLastScreenShotTexture(), shot);
  layer_->hide(false);
  // Closed, the photo holds neither its pixels nor its texture.
  EXPECT_EQ(layer_->getPhoto()->getTexture(), nullptr);
  EXPECT_EQ(QVUtils::getLastScreenShotTexture(), nullptr);
  EXPECT_EQ(QVUtils::saveLastScreenShot(false), "");
  layer_->show(nullptr, false);  // nothing to show
  EXPECT_FALSE(layer_->isVisible());
}

TEST_F(ZFSnapshotLayerTest, APhotoSavedToTheGalleryPopsABadgeOverItAndAFailedSaveNone) {
  addButtons(3);
  enter();
  layer_->snapShow(scene_, false, false);
  // No answer is set for the gallery folder yet, so the recording shell returns an empty string
  // and the save fails.
  EXPECT_FALSE(layer_->saveToGallery(QVUtils::kAlbumName));  // the shell names no gallery folder
  EXPECT_EQ(layer_->getSavedBadge(), nullptr);

  mibbo::testing::TemporaryFolder gallery;
  shell_.answers[static_cast<int>(ShellAction::kGalleryFolder)] = gallery.path();
  EXPECT_TRUE(layer_->saveToGallery(QVUtils::kAlbumName));
  engine::Sprite* badge = layer_->getSavedBadge();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->getPosition(), (Vec2{photoBox().midX(), photoBox().midY()}));
  // The badge must be drawn above the photo, or the picture would cover it.
  EXPECT_GT(badge->getZOrder(), layer_->getPhoto()->getZOrder());
  stage_.advance(0.5);
  EXPECT_NEAR(badge->getScale(), 1, 1e-3);  // popped in and staying
  EXPECT_EQ(badge->getOpacity(), 255);
  stage_.advance(ZFSnapshotLayer::kSavedSeconds);
  EXPECT_FALSE(badge->isVisible());

  EXPECT_TRUE(layer_->saveToGallery(QVUtils::kAlbumName));  // again, and closed meanwhile
  // The badge's time has not run out here, so it is the hide that takes it away.
  layer_->hide(false);
  EXPECT_FALSE(badge->isVisible());
  // The last screenshot is kept by QVUtils, outside the fixture, so the test makes sure that none
  // is left for the next one.
  QVUtils::releaseLastScreenShot();
}

// A portrait design: 768 x 1024 units on a 768 x 1024 window.
class ZFSnapshotLayerPortraitTest : public kit_testing::KitTest {
 protected:
  ZFSnapshotLayerPortraitTest() : KitTest({768, 1024}) {}
};

TEST_F(ZFSnapshotLayerPortraitTest, FrameFollowsThePicturesHeightAtTheWidthScale) {
  // The design size is set before the layer is made, so that the layer is built for a portrait
  // screen.
  engine::Director::getInstance()->getView()->setDesignResolutionSize(
      768, 1024, engine::ResolutionPolicy::NoBorder);
  ZFSnapshotLayer* layer = ZFSnapshotLayer::create();
  ASSERT_NE(layer, nullptr);
  layer->addButton("button/snapshot/close.png", ZFSnapshotLayer::kCloseButtonTag, 1, 0, 0, nullptr,
                   nullptr, -128);
  scene_->addChild(layer);
  layer->show(engine::TextureCache::instance().addUIImage(
                  mibbo::testing::solidImage(600, 800, {0, 255, 0, 255}), "portrait"),
              false);
  Rect f = layer->getFrame()->boundingBox();
  EXPECT_NEAR(f.size.width, 768, 1e-3);
  // The width leads here: 768 * 800 / 600 = 1024, less 15 gives a height of 1009.
  EXPECT_NEAR(f.size.height, 768.0f * 800 / 600 - 15, 1e-2);
  EXPECT_NEAR(layer->getPhoto()->boundingBox().size.width, 768 * 0.8f, 1e-2);
  // Unlike on the wide screen, the button hangs by its own upper right corner, 5 units in from the
  // frame's right edge and level with its top.
  EXPECT_EQ(layer->getCloseButton()->getAnchorPoint(), (Vec2{1, 1}));
  EXPECT_EQ(layer->getCloseButton()->getPosition(), (Vec2{f.maxX() - 5, f.maxY()}));
}

TEST(ZFSnapshotLayerResourceTest, WithoutTheFramePictureThereIsNoLayer) {
  mibbo::testing::TemporaryFolder empty;
  engine::Stage stage;
  // The file utilities are shared by the whole process, so the old root is kept and put back for
  // the tests that follow.
  std::string root = engine::FileUtils::getInstance()->getResourceRoot();
  engine::FileUtils::getInstance()->setResourceRoot(empty.path());
  EXPECT_EQ(ZFSnapshotLayer::create(), nullptr);
  engine::FileUtils::getInstance()->setResourceRoot(root);
}

}  // namespace
