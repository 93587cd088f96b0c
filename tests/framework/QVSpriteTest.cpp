/*
 * Checks how a sprite loads, swaps, unloads and copies its picture, both at once and in the
 * background. SetUp writes small square pictures of different sizes into a temporary folder, so a
 * content size tells which file is shown. Background loads go through the texture cache and reach
 * the sprite when finishAsyncLoads hands over the results on the test's thread. A derived fixture
 * points the resource root at the generated tree for tests that need the framework's own pictures,
 * and puts the root back afterwards.
 */
#include "framework/QVSprite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "support/render/HeadlessGL.h"
#include "support/render/PackedPictures.h"

namespace {

using engine::Size;
using engine::Vec2;

// Pictures told apart by their size: a.png 2 x 2, a_s.png 3 x 3, a_d.png 5 x 5, b.png 4 x 4.
class QVSpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    const std::pair<const char*, int> pictures[] = {
        {"a.png", 2}, {"a_s.png", 3}, {"a_d.png", 5}, {"b.png", 4}};
    // The side is the only thing that differs between the files, so two pictures must not share
    // one.
    for (auto [name, side] : pictures)
      ASSERT_TRUE(mibbo::testing::solidImage(side, side, {255, 0, 0, 255}).saveToFile(folder_.file(name)));
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  // Clears the shared caches between tests while the stage and the folder still exist, since
  // members are destroyed after TearDown.
  void TearDown() override { engine::Runtime::releaseCaches(); }

  std::string file(const char* name) const { return folder_.file(name); }
  // Loads at once and joins the scene. Tests that need a lazy sprite or a setup before entering
  // create their own.
  QVSprite* sprite(const char* name) {
    QVSprite* s = QVSprite::create(file(name));
    scene_->addChild(s);
    return s;
  }
  // Waits for the worker and delivers its results here, on the calling thread. It gives up after
  // 500 rounds of at least 2 ms, about a second, so a stuck load fails instead of hanging. The
  // assertion leaves only this helper: the test body goes on after a failure.
  static void finishAsyncLoads() {
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (int i = 0; i < 500 && cache.pendingAsyncLoads() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      cache.processAsyncResults();
    }
    ASSERT_EQ(cache.pendingAsyncLoads(), 0u);
  }

  // Declared first, so it is destroyed last, after the stage.
  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(QVSpriteTest, LazySpriteLoadsWithStoredOpacityAndKeepsItsAnchor) {
  // The path string is a temporary that dies with this statement, so the sprite must keep its own
  // copy for the name check below.
  QVSprite* s = QVSprite::spriteWithoutLoad(file("a.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->isSpriteLoaded());
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));
  s->setAnchorPoint(Vec2{0, 1});
  // The values are stored for later: the visible opacity stays 255 until the load, which then
  // applies 100 and the colour.
  s->setOpacity2(100);
  s->setColor2({10, 20, 30});
  EXPECT_EQ(s->getOpacity(), 255);  // not applied while lazy
  s->loadSpriteTexture(false);
  EXPECT_TRUE(s->isSpriteLoaded());
  EXPECT_EQ(s->getContentSize(), Size(2, 2));
  EXPECT_EQ(s->getOpacity(), 100);
  EXPECT_EQ(s->getColor(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(s->getAnchorPoint(), (Vec2{0, 1}));

  // Unloading makes the sprite lazy again but keeps its anchor and file name, which a later load
  // needs.
  s->unloadSpriteTexture();
  EXPECT_FALSE(s->isSpriteLoaded());
  EXPECT_EQ(s->getAnchorPoint(), (Vec2{0, 1}));
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));
}

// Background loads decode on the texture cache's worker thread.
class QVSpriteThreadTest : public QVSpriteTest {};

TEST_F(QVSpriteThreadTest, BackgroundLoadShowsTheTextureWhenItArrives) {
  QVSprite* s = QVSprite::spriteWithoutLoad(file("b.png").c_str());
  scene_->addChild(s);
  s->setOpacity2(90);
  s->loadSpriteTexture(true);
  // True as soon as the load is requested, so it does not mean that the picture is already there.
  EXPECT_TRUE(s->isSpriteLoaded());
  finishAsyncLoads();
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
  // The opacity stored before the request is applied once the texture arrives.
  EXPECT_EQ(s->getOpacity(), 90);
}

// A packed picture arrives as its page: the sprite shows its rectangle there, in its own size.
TEST_F(QVSpriteThreadTest, BackgroundLoadOfAPackedPictureShowsItsPlaceOnThePage) {
  mibbo::testing::writePackedPictures(folder_);
  // The resource root is shared by the whole process, so it is saved here and restored at the end.
  // In between, the relative picture name resolves inside the temporary folder.
  const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
  engine::FileUtils::getInstance()->setResourceRoot(folder_.path().string());
  // Both ways of loading must end with the same size, rectangle and texture.
  for (bool async : {true, false}) {
    SCOPED_TRACE(async ? "in the background" : "at once");
    QVSprite* s = QVSprite::spriteWithoutLoad("pics/blue.png");
    scene_->addChild(s);
    s->loadSpriteTexture(async);
    finishAsyncLoads();
    EXPECT_EQ(s->getContentSize(), Size(12, 12));
    // The sprite's texture is the whole page, 32 pixels wide, and this rectangle picks the 12 x 12
    // picture out of it.
    EXPECT_EQ(s->getTextureRect(), (engine::Rect{17, 1, 12, 12}));
    EXPECT_EQ(s->getTexture()->pixelsWide(), 32);
  }
  engine::FileUtils::getInstance()->setResourceRoot(root);
}

TEST_F(QVSpriteThreadTest, StaleBackgroundLoadDoesNotReplaceALaterPicture) {
  QVSprite* s = QVSprite::spriteWithoutLoad(file("b.png").c_str());
  scene_->addChild(s);
  s->loadSpriteTexture(true);
  // The picture loaded at once is the later request. When b.png arrives afterwards it must be
  // ignored, or the size would turn from 2 x 2 to 4 x 4.
  s->loadSpriteTexture(file("a.png"), false);
  finishAsyncLoads();
  EXPECT_EQ(s->getContentSize(), Size(2, 2));
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));

  QVSprite* unloaded = QVSprite::spriteWithoutLoad(file("b.png").c_str());
  scene_->addChild(unloaded);
  unloaded->loadSpriteTexture(true);
  unloaded->unloadSpriteTexture();  // lazy again before the picture arrived
  finishAsyncLoads();
  EXPECT_FALSE(unloaded->isSpriteLoaded());
  // b.png is 4 x 4, so this size would mean that the late result was applied after the unload.
  EXPECT_NE(unloaded->getContentSize(), Size(4, 4));
}

TEST_F(QVSpriteThreadTest, SpriteRemovedWhileLoadingIsKeptUntilTheTextureArrives) {
  QVSprite* s = QVSprite::spriteWithoutLoad(file("b.png").c_str());
  scene_->addChild(s);
  s->loadSpriteTexture(true);
  // From here no parent holds the sprite.
  s->removeFromParent();
  stage_.frame();  // the pool lets go; the pending load still holds the sprite
  // The result is delivered to the detached sprite. There is no check on the sprite itself: the
  // test is that this delivery runs through and leaves nothing pending.
  finishAsyncLoads();
}

TEST_F(QVSpriteTest, SuffixSwaps) {
  // With add set, the suffix is added with extra as its companion argument; otherwise the suffix
  // is removed and extra is not passed on. The side is that of the expected file.
  struct Case { const char* start; bool add; const char* suffix; const char* extra;
                const char* expected; float side; };
  const Case cases[] = {
      {"a.png", true, "_s", "", "a_s.png", 3},
      {"a_s.png", false, "_s", nullptr, "a.png", 2},
      {"a.png", true, "|", "b.png", "b.png", 4},  // "|": the whole replacement file
      {"a.png", true, "_d", "", "a_d.png", 5},
      {"a.png", false, "_s", nullptr, "a.png", 2},  // nothing to remove: no reload
  };
  for (const Case& c : cases) {
    QVSprite* s = sprite(c.start);
    // Only a replacement for "|" is a file and gets the folder's path. A null extra becomes an
    // empty string, because std::string cannot be built from null; the null test has to come first
    // for the same reason.
    std::string extra = c.extra && c.extra[0] != '\0' && c.suffix[0] == '|' ? file(c.extra)
                                                                              : (c.extra ? c.extra : "");
    if (c.add) {
      s->loadSpriteTextureAddSuffix(c.suffix, extra.c_str(), false);
    } else {
      s->loadSpriteTextureRemoveSuffix(c.suffix, false);
    }
    // The name shows which file was chosen, and the size below shows that its texture was really
    // loaded.
    EXPECT_EQ(s->getSpriteFileName(), file(c.expected)) << c.start << " " << c.suffix;
    EXPECT_EQ(s->getContentSize(), Size(c.side, c.side)) << c.start << " " << c.suffix;
  }
}

TEST_F(QVSpriteTest, SameSuffixTwiceLoadsOnce) {
  QVSprite* s = sprite("a.png");
  s->loadSpriteTextureAddSuffix("_s", "", false);
  s->setFlipX(true);  // a reload would reset the flip
  // Appending blindly would ask for a_s_s.png, which is not in the folder.
  s->loadSpriteTextureAddSuffix("_s", "", false);
  EXPECT_TRUE(s->isFlipX());
  EXPECT_EQ(s->getSpriteFileName(), file("a_s.png"));
}

TEST_F(QVSpriteTest, ReplacementFileReturnsToTheNormalFile) {
  QVSprite* s = sprite("a.png");
  s->loadSpriteTextureAddSuffix("|", file("b.png").c_str(), false);
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
  s->loadSpriteTextureRemoveSuffix("|", false);  // no normal file given: the one before the swap
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));
  // A normal file set by hand takes precedence over the remembered one: the sprite shows a.png,
  // yet removing "|" now loads the 5 x 5 a_d.png.
  s->setNormalFileName(file("a_d.png"));
  s->loadSpriteTextureRemoveSuffix("|", false);
  EXPECT_EQ(s->getContentSize(), Size(5, 5));
}

TEST_F(QVSpriteTest, DisabledSuffixFollowsEnabling) {
  QVSprite* s = sprite("a.png");
  // Only registers the suffix. The swap to a_d.png and back happens inside setEnabled, with no
  // load call here.
  s->setDisabledSpriteSuffix("_d", "");
  s->setEnabled(false, false);
  EXPECT_EQ(s->getSpriteFileName(), file("a_d.png"));
  s->setEnabled(true, false);
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));
}

TEST_F(QVSpriteTest, PressedLookSwapsThePictureWhileHeld) {
  QVSprite* s = QVSprite::create(file("a.png"));
  // Stretches the 2 x 2 picture to 100 x 100 units, which gives the press a target of useful size.
  s->setScale(50);
  s->setPosition(Vec2{300, 300});
  // A local counter is enough, since it outlives the last touch sent in this test.
  struct Target { void onClick(engine::Node*, void*) { ++clicks; } int clicks = 0; } target;
  s->setOnClick(&target, &Target::onClick);
  s->setSelectedSpriteSuffix("_s", "", false);
  scene_->addChild(s);
  stage_.press({300, 300});
  EXPECT_EQ(s->getSpriteFileName(), file("a_s.png"));
  stage_.release({300, 300});
  // The release brings back the normal picture and also counts as one click.
  EXPECT_EQ(s->getSpriteFileName(), file("a.png"));
  EXPECT_EQ(target.clicks, 1);
}

TEST_F(QVSpriteTest, CloneCopiesFileLookAndPlace) {
  QVSprite* s = sprite("b.png");
  s->setPosition(Vec2{40, 50});
  s->setOpacity2(120);
  s->setColor2({1, 2, 3});
  // A blend function other than the usual one, so that a copy that left it out would show.
  s->setBlendFunc(engine::BlendFunc::additive());
  auto* copy = static_cast<QVSprite*>(s->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getSpriteFileName(), file("b.png"));
  EXPECT_TRUE(copy->isSpriteLoaded());
  EXPECT_EQ(copy->getPosition(), (Vec2{40, 50}));
  EXPECT_EQ(copy->getOpacity(), 120);
  EXPECT_EQ(copy->getColor2(), (engine::Color3B{1, 2, 3}));
  EXPECT_EQ(copy->getBlendFunc(), engine::BlendFunc::additive());

  // Cloning a lazy sprite gives another lazy one: it knows its file but has not loaded it.
  QVSprite* lazy = QVSprite::spriteWithoutLoad(file("a.png").c_str());
  auto* lazyCopy = static_cast<QVSprite*>(lazy->clone(true, false));
  EXPECT_FALSE(lazyCopy->isSpriteLoaded());
  EXPECT_EQ(lazyCopy->getSpriteFileName(), file("a.png"));
}

TEST_F(QVSpriteTest, FadeInAfterADelayEndsAtTheStoredOpacity) {
  QVSprite* s = sprite("a.png");
  // The fade must end at this stored value and not at 255.
  s->setOpacity2(150);
  s->setVisible(false);
  s->runActionFadeIn(0.5f, 0.25f, false, 0, true);  // hidden and not included: nothing
  EXPECT_EQ(s->getOpacity(), 150);
  // The third argument now includes hidden sprites. Opacity drops to 0 right away, the sprite
  // becomes visible when the 0.25 s delay ends, and 150 is reached at 0.75 s.
  s->runActionFadeIn(0.5f, 0.25f, true, 0, true);
  EXPECT_EQ(s->getOpacity(), 0);
  stage_.advance(0.25);
  EXPECT_TRUE(s->isVisible());
  stage_.advance(0.5);
  EXPECT_EQ(s->getOpacity(), 150);
  s->runActionFadeOut(0.5f, 0, true, 0, false);
  stage_.advance(0.5);
  // A finished fade-out hides the sprite as well.
  EXPECT_FALSE(s->isVisible());
}

TEST_F(QVSpriteTest, FrameSpritesReloadFromTheFrameCache) {
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(file("b.png"));
  // The 3 x 2 frame is smaller than its 4 x 4 texture, so the size tells the frame from the whole
  // picture.
  engine::SpriteFrameCache::instance().addSpriteFrame(
      engine::SpriteFrame::create(texture, engine::Rect(0, 0, 3, 2)), "frame_b");
  // An unknown frame name or a null frame gives no sprite at all, so callers must check the
  // result.
  EXPECT_EQ(QVSprite::createWithSpriteFrameName("nothing"), nullptr);
  EXPECT_EQ(QVSprite::createWithSpriteFrame(nullptr), nullptr);
  QVSprite* s = QVSprite::createWithSpriteFrameName("frame_b");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isFromSpriteFrame());
  EXPECT_EQ(s->getSpriteFileName(), "frame_b");
  EXPECT_EQ(s->getContentSize(), Size(3, 2));
  QVSprite* later = QVSprite::createWithSpriteFrame();  // its frame is named later
  later->setAnchorPoint(Vec2{1, 1});
  later->setOpacity2(60);
  // The name is looked up among the cached frames, not as a file. The anchor and opacity set
  // before the load are kept.
  later->loadSpriteTexture("frame_b", false);
  EXPECT_EQ(later->getContentSize(), Size(3, 2));
  EXPECT_EQ(later->getAnchorPoint(), (Vec2{1, 1}));
  EXPECT_EQ(later->getOpacity(), 60);
  engine::Runtime::releaseCaches();
}

// Pictures the game names, from the generated resource tree.
class QVSpriteResourceTest : public QVSpriteTest {
 protected:
  // The base creates the stage and pictures first, then the root moves to the generated tree.
  // Paths from file() are unaffected, since they carry the temporary folder.
  void SetUp() override {
    QVSpriteTest::SetUp();
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
    QVSpriteTest::TearDown();
  }
  // Initialised while the fixture is constructed, before SetUp changes the root, so it holds the
  // value TearDown has to restore.
  std::string previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
};

TEST_F(QVSpriteResourceTest, LazySpriteShowsThePlaceholder) {
  QVSprite* s = QVSprite::spriteWithoutLoad(file("b.png").c_str());
  // Even before loading there is a texture: the placeholder found under the resource root.
  EXPECT_NE(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size(4, 4));  // base/none.png
  s->loadSpriteTexture(false);
  s->unloadSpriteTexture();
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
}

TEST_F(QVSpriteResourceTest, SelectionFrameMarksTheCornersWhilePressed) {
  QVSprite* s = QVSprite::create();
  // The sprite has no picture, so this size is what places the corner marks.
  s->setContentSize({100, 60});
  s->setPosition(Vec2{300, 300});
  struct Target { void onClick(engine::Node*, void*) {} } target;
  s->setOnClick(&target, &Target::onClick);
  s->showSelectedFrameEnabled = true;
  scene_->addChild(s);
  stage_.press({300, 300});
  // Pressing creates the four marks. The assertion stops the test here on any other count, because
  // the loop indexes children 0 to 3.
  ASSERT_EQ(s->getChildrenCount(), 4u);
  // Clockwise from the top left. The mark's picture is drawn for that corner, so the right-hand
  // ones are flipped in x and the bottom ones in y; the one at (100, 0) gets both.
  const Vec2 corners[] = {{0, 60}, {100, 60}, {100, 0}, {0, 0}};
  const bool flipX[] = {false, true, true, false}, flipY[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    auto* corner = static_cast<engine::Sprite*>(s->getChildren()[i]);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->getPosition(), corners[i]) << i;
    EXPECT_EQ(corner->isFlipX(), flipX[i]) << i;
    EXPECT_EQ(corner->isFlipY(), flipY[i]) << i;
    EXPECT_EQ(corner->getContentSize(), Size(32, 32));  // base/frameleft.png
  }
  stage_.release({300, 300});
  // Release hides the marks but keeps them as children for the next press.
  EXPECT_FALSE(s->getChildren()[0]->isVisible());
  EXPECT_EQ(s->getChildrenCount(), 4u);  // made once
}

}  // namespace
