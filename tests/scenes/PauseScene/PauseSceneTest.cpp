/*
 * Pushes the pause scene over a running room and checks its picture, its play button and the
 * return to the room. The room stays on the director's stack underneath, so its tap counter shows
 * whether touches reach it during the pause and after it.
 */
#include "scenes/PauseScene/PauseScene.h"

#include "app/AppDelegate.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/SceneStage.h"

namespace {

using mibbo::testing::SceneStage;

engine::Vec2 centreOf(engine::Node* node) {
  engine::Rect rect = QVBase::convertToQVBase(node)->getContentRectInWorld();
  return {rect.midX(), rect.origin.y + rect.size.height / 2};
}

// A room layer that counts the taps that reach it.
class TappableRoom : public QVLayer {
 public:
  static TappableRoom* create() { return engine::createAutoreleased<TappableRoom>(); }
  bool init() override {
    if (!QVLayer::init()) return false;
    setCustomizeTouchRect({0, 0, 1024, 768}, false);
    setOnClick(this, &TappableRoom::onClick);
    return true;
  }
  void onClick(engine::Node*, void*) { ++taps; }
  int taps = 0;
};

class PauseSceneTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    room = engine::Scene::create();
    room->setTag(AppDelegate::kTreatTag);
    layer = TappableRoom::create();
    room->addChild(layer);
    stage.run(room);
    // Waits up to 600 × 0.1 = 60 s of stage time for the throttle to open, then 0.6 s more, so
    // that a test's first tap comes over 500 ms after the accepted check.
    for (int i = 0; i < 600 && !QVUtils::canClick(500); ++i) stage.advance(0.1);
    stage.advance(0.6);
  }
  engine::Scene* pushPause() {
    // This reference ends when the helper returns, after the pause scene has been pushed and has
    // run one frame.
    engine::RefPtr<engine::RenderTexture> still = engine::RenderTexture::create(1024, 768);
    engine::Scene* pause = PauseScene::scene(still.get());
    director().pushScene(pause);
    stage.frame();
    return pause;
  }
  // Searches the scene's direct children by type, because the picture is a child of the same
  // scene.
  static PauseScene* pauseLayerOf(engine::Scene* pause) {
    for (engine::Node* child : pause->getChildren())
      if (auto* found = dynamic_cast<PauseScene*>(child)) return found;
    return nullptr;
  }

  engine::Scene* room = nullptr;
  TappableRoom* layer = nullptr;
};

TEST_F(PauseSceneTest, TheRoomShowsGreyedAndFlippedUnderThePlayButton) {
  engine::Scene* pause = pushPause();
  auto* still = dynamic_cast<engine::Sprite*>(pause->getChildren().at(0));
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->isFlipY());
  EXPECT_EQ(still->getColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(still->getPosition(), engine::Vec2(512, 384));
  PauseScene* pauseLayer = pauseLayerOf(pause);
  ASSERT_NE(pauseLayer, nullptr);
  EXPECT_EQ(pauseLayer->getLayout()->getZOrder(), PauseScene::kLayoutZOrder);
  EXPECT_NE(pauseLayer->getLayout()->getSubNodeByKey("play"), nullptr);
}

TEST_F(PauseSceneTest, PlayPopsExactlyTheOnePauseSceneAndTellsTheRoomItResumes) {
  engine::Scene* pause = pushPause();
  stage.tap({20, 20});  // the room is frozen behind the picture
  stage.advance(0.6);
  EXPECT_EQ(layer->taps, 0);
  EXPECT_EQ(director().getRunningScene(), pause);
  stage.tap(centreOf(pauseLayerOf(pause)->getLayout()->getSubNodeByKey("play")));
  stage.frame();
  EXPECT_EQ(director().getRunningScene(), room);
  // A count of one shows that the pause scene was popped, not covered by another copy of the room.
  EXPECT_EQ(director().sceneCount(), 1u);
  EXPECT_EQ(game()->getJumpType(), kJumpResumeFromPause);
  // The play tap has just used the throttle; without this wait the room's tap could be dropped.
  stage.advance(0.6);
  stage.tap({20, 20});
  EXPECT_EQ(layer->taps, 1);
}

TEST_F(PauseSceneTest, WithoutAStillPictureThePlayButtonStillShows) {
  engine::Scene* pause = PauseScene::scene(nullptr);
  ASSERT_NE(pause, nullptr);
  EXPECT_NE(pauseLayerOf(pause), nullptr);
}

}  // namespace
