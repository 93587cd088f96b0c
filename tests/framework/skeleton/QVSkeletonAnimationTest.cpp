/*
 * Plays a small generated skeleton on a render stage and checks what the node reports about
 * tracks, events, slots, touches, clones, fades and shared data. SetUp writes the skeleton files,
 * hero loads them into the running scene, and stage_ moves time on, which is what makes animations
 * finish, events fire and fades progress. Callbacks land in the fixture's Listener, whose lists
 * and counter the tests read afterwards. Skeleton data is either owned by one node or shared
 * through QVSkeletonDataCache, and the last tests rest on that difference.
 */
#include "framework/skeleton/QVSkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/TextureRegistry.h"
#include "engine/testing/RenderStage.h"
#include "framework/skeleton/QVSkeletonData.h"
#include "framework/skeleton/QVSkeletonDataCache.h"

namespace {

using engine::Vec2;

// Receives the callbacks through member function pointers and records them in order of arrival.
// Nothing resets it within a test, so later checks see earlier entries too.
struct Listener {
  void onCompleted(QVSkeletonAnimation*, int track) { completed.push_back(track); }
  void onEvent(QVSkeletonAnimation*, const char* name, float f, int i, const char* s, int track) {
    // Joins the event into one string for easy comparison. to_string gives six decimals, and the
    // first four characters turn 0.250000 into 0.25.
    events.push_back(std::string(name) + ":" + std::to_string(f).substr(0, 4) + ":" +
                     std::to_string(i) + ":" + s + ":" + std::to_string(track));
  }
  void onClick(engine::Node*, void*) { ++clicks; }
  std::vector<int> completed;
  std::vector<std::string> events;
  int clicks = 0;
};

class QVSkeletonAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    skeleton_testing::writeHero(folder_, "hero");
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  // The cache is reached through a global instance that outlives the fixture, so data that no node
  // holds is dropped here and not carried into the next test.
  void TearDown() override {
    QVSkeletonDataCache::getInstance().removeUnusedSkeletonData();
    engine::Runtime::releaseCaches();
  }
  std::string json() const { return folder_.file("hero/hero.json"); }
  std::string atlas() const { return folder_.file("hero/hero.atlas"); }
  // Returns null when the load fails, and then adds nothing. On success the scene keeps the node
  // alive across frames.
  QVSkeletonAnimation* hero() {
    QVSkeletonAnimation* node = QVSkeletonAnimation::createWithFile(json(), atlas());
    if (node) scene_->addChild(node);
    return node;
  }

  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  Listener listener_;
};

TEST_F(QVSkeletonAnimationTest, TracksRememberTheirNamesAndReportCompletionWithTheTrack) {
  QVSkeletonAnimation* node = hero();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->isOwnsSkeletonData());
  EXPECT_EQ(node->getSkeletonDataFile(), json());
  node->setOnSkeletonCompleted(&listener_, &Listener::onCompleted);
  // A looping animation on track 0 and a single run on track 1 play together, so the reports have
  // to be told apart by track.
  node->playAnimation("idle", true, 0);
  node->playAnimation("wave", false, 1);
  stage_.frame();
  EXPECT_EQ(node->getAnimationName(1), "wave");
  EXPECT_EQ(node->getPlayingAnimationName(1), "wave");
  EXPECT_FALSE(node->isSkeletonAniCompleted(1));

  stage_.advance(0.8);  // wave done; idle short of its first pass
  EXPECT_EQ(listener_.completed, (std::vector<int>{1}));
  EXPECT_TRUE(node->isSkeletonAniCompleted(1));
  EXPECT_EQ(node->getAnimationName(1), "wave");        // still recorded
  EXPECT_EQ(node->getPlayingAnimationName(1), "");     // but no longer playing
  EXPECT_FALSE(node->isAnimationLoop(1));
  stage_.advance(1.2);
  // A loop reports the end of each pass, so idle adds two entries for track 0 while wave adds no
  // more.
  EXPECT_EQ(listener_.completed, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(node->getPlayingAnimationName(0), "idle");
  EXPECT_TRUE(node->isAnimationLoop(0));

  node->playAnimation("wave", false, 0);
  stage_.frame();
  EXPECT_EQ(node->getAnimationName(0), "wave");  // replaced by the later start
  node->stopAnimation(0);
  // Track 0 has just been stopped, and 7 and 1000 were never started. All three read alike:
  // completed, not looping and with no name playing.
  for (int track : {0, 7, 1000}) {
    SCOPED_TRACE(track);
    EXPECT_TRUE(node->isSkeletonAniCompleted(track));
    EXPECT_FALSE(node->isAnimationLoop(track));
    EXPECT_EQ(node->getPlayingAnimationName(track), "");
  }
  EXPECT_EQ(node->getAnimationName(7), "");
  // This lookup goes by name through the skeleton's animations and does not depend on what is
  // playing.
  EXPECT_NE(node->getAnimation("idle"), nullptr);
  EXPECT_EQ(node->getAnimation("none"), nullptr);
}

TEST_F(QVSkeletonAnimationTest, CustomEventsArriveWithTheirValuesAndTrack) {
  QVSkeletonAnimation* node = hero();
  node->setOnSkeletonEventsTrigger(&listener_, &Listener::onEvent);
  // Track 2 is used so that the last field of the recorded event differs from a default of 0.
  node->playAnimation("wave", false, 2);
  stage_.advance(0.5);
  EXPECT_EQ(listener_.events, (std::vector<std::string>{"step:0.25:7:right:2"}));
  // The template argument has to be written out, because it cannot be deduced from null pointers.
  // Clearing the callback means the second run adds no event.
  node->setOnSkeletonEventsTrigger<Listener>(nullptr, nullptr);
  node->playAnimation("wave", false, 2);
  stage_.advance(0.5);
  EXPECT_EQ(listener_.events.size(), 1u);
}

TEST_F(QVSkeletonAnimationTest, SlotTextureKeepsOneReplacementPerSlotPlacedLikeTheSetupAttachment) {
  QVSkeletonAnimation* node = hero();
  const std::string hat = folder_.file("hat.png");
  ASSERT_TRUE(mibbo::testing::solidImage(8, 12, {255, 0, 0, 255}).saveToFile(hat));
  node->setSlotTexture("bodySlot", hat);
  // Setting the same slot again replaces the first replacement, so the count stays at 1.
  node->setSlotTexture("bodySlot", hat);
  EXPECT_EQ(node->slotReplacementCount(), 1u);
  auto* shown = dynamic_cast<engine::skeleton::RegionAttachment*>(node->findSlot("bodySlot")->attachment());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "qvattachment");
  // Offset and size are those of the setup attachment, 40 x 60 at (10,5), although the picture has
  // 8 x 12 pixels: the new picture is stretched into the old place.
  EXPECT_EQ(shown->x, 10);
  EXPECT_EQ(shown->y, 5);
  EXPECT_EQ(shown->width, 40);
  EXPECT_EQ(shown->height, 60);
  ASSERT_NE(shown->region(), nullptr);
  ASSERT_NE(shown->region()->page->texture, nullptr);
  EXPECT_EQ(shown->region()->page->texture->pixelsWide(), 8);
  stage_.frame();  // draws the replacement

  engine::Texture2D* texture = engine::TextureCache::instance().addImage(hat);
  node->setSlotTexture("armSlot", texture);
  EXPECT_EQ(node->slotReplacementCount(), 2u);
  // Nothing remains registered under this key once the call has returned.
  EXPECT_EQ(engine::skeleton::TextureRegistry::instance().get(QVSkeletonAnimation::kSlotTextureKey), nullptr);
  EXPECT_EQ(static_cast<engine::skeleton::RegionAttachment*>(node->findSlot("armSlot")->attachment())->scaleX, 2);

  // Neither an unknown slot nor an unreadable picture changes the replacements.
  node->setSlotTexture("noSuchSlot", hat);
  node->setSlotTexture("armSlot", folder_.file("missing.png"));  // keeps the one it has
  EXPECT_EQ(node->slotReplacementCount(), 2u);
  // Clearing leaves the slot with no attachment at all; the setup one does not come back. The
  // frame below draws the skeleton in that state.
  node->clearSlotTexture("bodySlot");
  EXPECT_EQ(node->findSlot("bodySlot")->attachment(), nullptr);
  EXPECT_EQ(node->slotReplacementCount(), 1u);
  stage_.frame();
}

TEST_F(QVSkeletonAnimationTest, TouchSizeIsARectangleAroundTheAnchorPoint) {
  QVSkeletonAnimation* node = QVSkeletonAnimation::createWithFile(json(), atlas());
  node->setPosition(300, 300);
  node->setAnchorPoint({0.5f, 0});
  node->setTouchAbleSize({100, 200});
  node->setOnClick(&listener_, &Listener::onClick);
  scene_->addChild(node);
  struct Case {
    Vec2 touch;
    bool hits;
  };
  // With the node at (300,300) and the anchor at half the width and no height, the area runs from
  // 250 to 350 across and from 300 to 500 up. The hits lie just inside these edges, the misses 5
  // outside.
  const Case cases[] = {{{300, 301}, true}, {{251, 301}, true}, {{349, 499}, true},
                        {{245, 350}, false}, {{355, 350}, false}, {{300, 505}, false},
                        {{300, 295}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
    // Clicks add up over the loop, so each case compares with the count before its tap.
    const int before = listener_.clicks;
    stage_.tap(c.touch);
    stage_.advance(0.3);
    EXPECT_EQ(listener_.clicks - before, c.hits ? 1 : 0);
  }
}

TEST_F(QVSkeletonAnimationTest, SlotGeometryFollowsBonesAndAttachments) {
  QVSkeletonAnimation* node = hero();
  node->setPosition(100, 50);
  stage_.frame();
  // Positions include the node's own (100,50): the body bone lies 40 above the origin, and the arm
  // slot 20 to the right of that.
  EXPECT_EQ(node->getBoneWorldPosition("body"), (Vec2{100, 90}));
  EXPECT_EQ(node->getSlotWorldPosition("armSlot"), (Vec2{120, 90}));
  const Vec2 anchor = node->getSlotAnchorPoint("bodySlot");  // offset (10, 5) in a 40 x 60 picture
  // The anchor is the bone's place within the picture: 0.5 - 10/40 = 0.25 across, and 5/60 below
  // the middle upwards.
  EXPECT_FLOAT_EQ(anchor.x, 0.25f);
  EXPECT_FLOAT_EQ(anchor.y, 0.5f - 5.0f / 60);
  Vec2 a, p;
  engine::Size size;
  float rotation = 0;
  ASSERT_TRUE(node->getSlotInfo("armSlot", &a, &p, &size, &rotation));
  EXPECT_EQ(size, engine::Size(10, 20));
  EXPECT_NEAR(rotation, 90, 1e-3);
  // An unknown slot is reported through the return value.
  EXPECT_FALSE(node->getSlotInfo("noSuchSlot", &a, &p, &size, &rotation));
  EXPECT_GT(node->getContentScaleSize().width, 0);
}

TEST_F(QVSkeletonAnimationTest, ClonesShareTheDataAndCopyTheirLook) {
  QVSkeletonAnimation* node = hero();
  node->setColor2({10, 20, 30});
  node->setOpacity(90);
  node->setPosition(12, 34);
  // The twin uses the very same data object without owning it, while colour, opacity and position
  // are copied.
  QVSkeletonAnimation* twin = node->cloneWithSkeletonData(true, false);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(&twin->skeletonData(), &node->skeletonData());
  EXPECT_FALSE(twin->isOwnsSkeletonData());
  EXPECT_EQ(twin->getColor2(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(twin->getOpacity(), 90);
  EXPECT_EQ(twin->getPosition(), (Vec2{12, 34}));
  // The plain clone loads its own data from the remembered paths, but the colour still carries
  // over.
  auto* copy = static_cast<QVSkeletonAnimation*>(node->clone(false, false)->nodeInstance());
  EXPECT_NE(&copy->skeletonData(), &node->skeletonData());  // read again from the files
  EXPECT_EQ(copy->getAtlasFile(), atlas());
  EXPECT_EQ(copy->getColor2(), (engine::Color3B{10, 20, 30}));
}

TEST_F(QVSkeletonAnimationTest, HidingFadeOutHidesFirstAndFadeInShowsAfterItsDelay) {
  QVSkeletonAnimation* node = hero();
  // A fade of 0.5 s after a delay of 0.2 s ends at 0.7 s, so the two steps below look at 0.25 s
  // and 0.75 s.
  node->runActionFadeOut(0.5f, 0.2f, true, 0, false);
  stage_.advance(0.25);
  EXPECT_FALSE(node->isVisible());  // hidden at the end of the delay, while the fade has just begun
  // Only 0.05 s of the fade has passed, about a tenth, which leaves the opacity near 230.
  EXPECT_GT(node->getOpacity(), 200);
  stage_.advance(0.5);
  EXPECT_EQ(node->getOpacity(), 0);
  node->runActionFadeIn(0.5f, 0.2f, true, 0, true);
  stage_.advance(0.1);
  EXPECT_FALSE(node->isVisible());
  // Brings the total to 0.75 s, past the end of delay and fade.
  stage_.advance(0.65);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(QVSkeletonAnimationTest, CacheKeepsDataThatANodeStillHolds) {
  QVSkeletonDataCache& cache = QVSkeletonDataCache::getInstance();
  skeleton_testing::writeHero(folder_, "other");
  QVSkeletonData* held = cache.addSkeletonData(json(), atlas());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(cache.addSkeletonData(json(), atlas()), held);  // loaded once
  EXPECT_EQ(cache.getSkeletonData(json()), held);
  ASSERT_NE(cache.addSkeletonData(folder_.file("other/other.json"), folder_.file("other/other.atlas")), nullptr);
  // A failed load returns null and leaves no entry behind, as the lookup by the same path
  // confirms.
  EXPECT_EQ(cache.addSkeletonData(folder_.file("none.json"), atlas()), nullptr);
  EXPECT_EQ(cache.getSkeletonData(folder_.file("none.json")), nullptr);

  QVSkeletonAnimation* node = QVSkeletonAnimation::createWithData(held);
  scene_->addChild(node);
  EXPECT_EQ(node->getSharedData(), held);
  EXPECT_FALSE(node->isOwnsSkeletonData());
  EXPECT_NE(node->findSlot("bodySlot"), nullptr);
  // The node still holds the first data, so it stays; nobody uses the other, so it goes.
  cache.removeUnusedSkeletonData();
  EXPECT_EQ(cache.getSkeletonData(json()), held);
  EXPECT_EQ(cache.getSkeletonData(folder_.file("other/other.json")), nullptr);
  stage_.frame();  // the node draws from the shared data: its pages were loaded for it

  node->removeFromParent();
  stage_.frame();
  // With the node out of the scene and a frame run, nothing holds the data any longer, and the
  // same call now drops it.
  cache.removeUnusedSkeletonData();
  EXPECT_EQ(cache.getSkeletonData(json()), nullptr);
}

}  // namespace
