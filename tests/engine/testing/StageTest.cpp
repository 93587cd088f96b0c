/*
 * Checks the stage that drives the engine on virtual time with scripted touches. While a Stage
 * lives, the clock moves only with its frames, 60 to the second; when it goes, the director and
 * the virtual clock go too. Touch calls reach the layer at once, on the current frame, and only
 * drags and held taps run frames of their own.
 */
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

TEST(StageTest, SixtyFramesAreExactlyOneSecondOfVirtualTime) {
  Stage stage;
  std::int64_t start = Clock::nowMicroseconds();
  EXPECT_EQ(stage.advance(1), 60);
  // A frame lasts 16,666.67 microseconds, so adding a rounded 16,667 each time would drift to
  // 1,000,020 after sixty; the total must be exact.
  EXPECT_EQ(Clock::nowMicroseconds() - start, 1'000'000);
  // 0.02 s is 1.2 frames and runs one. With the 59 below, that makes 120 frames or two seconds.
  EXPECT_EQ(stage.advance(0.02), 1) << "rounded to whole frames";
  stage.frames(59);
  EXPECT_EQ(Clock::nowMicroseconds() - start, 2'000'000);
  EXPECT_DOUBLE_EQ(stage.elapsedSeconds(), 2);
  EXPECT_EQ(stage.frameIndex(), 120);
}

TEST(StageTest, EachStageStartsWithAFreshDirectorAndItsFrameSize) {
  {
    Stage stage;
    stage.run(Scene::create());
  }
  EXPECT_EQ(Director::existingInstance(), nullptr);
  EXPECT_FALSE(Clock::isVirtual());
  Stage::Options options;
  options.frameSize = {1920, 1080};
  Stage stage(options);
  EXPECT_EQ(stage.director().getRunningScene(), nullptr);
  EXPECT_EQ(stage.director().getWinSize(), Size(1024, 768));
  // The window size stays 1024 x 768, while a 16:9 frame shows its full width and 1024 * 9 / 16 =
  // 576 of its height.
  EXPECT_EQ(stage.director().getVisibleSize(), Size(1024, 576));
}

// Records every touch phase with the touch id, the location and the frame it came on.
class TouchLog : public Layer {
 public:
  struct Entry {
    char phase;
    int id;
    Vec2 at;
    std::int64_t frame;
    bool operator==(const Entry&) const = default;
  };
  Stage* stage = nullptr;
  std::vector<Entry> entries;
  // Returning true claims the touch; without it the later phases would not be delivered here.
  bool ccTouchBegan(Touch* t) override { log('b', t); return true; }
  void ccTouchMoved(Touch* t) override { log('m', t); }
  void ccTouchEnded(Touch* t) override { log('e', t); }
  void ccTouchCancelled(Touch* t) override { log('c', t); }

 private:
  void log(char phase, Touch* t) {
    entries.push_back({phase, t->getID(), t->getLocation(), stage->frameIndex()});
  }
};

class StageTouchTest : public testing::Test {
 protected:
  void SetUp() override {
    log = createAutoreleased<TouchLog>();
    // Set before the scene runs, because each logged touch reads the frame index through this
    // pointer.
    log->stage = &stage;
    log->setTouchMode(TouchMode::OneByOne);
    log->setTouchEnabled(true);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(log);
    stage.run(scene);
  }
  // Declared before the layer's reference, so it is destroyed after it and the layer is released
  // while the stage still exists.
  Stage stage;
  RefPtr<TouchLog> log;
};

TEST_F(StageTouchTest, DragMovesInEqualStepsOnWholeFrames) {
  // 0.1 s is 6 frames, so three steps of (10, 20) fall two frames apart; the release shares the
  // last step's frame.
  stage.drag({0, 0}, {30, 60}, 0.1, 3);
  using E = TouchLog::Entry;
  EXPECT_EQ(log->entries, (std::vector<E>{{'b', 0, {0, 0}, 0},
                                           {'m', 0, {10, 20}, 2},
                                           {'m', 0, {20, 40}, 4},
                                           {'m', 0, {30, 60}, 6},
                                           {'e', 0, {30, 60}, 6}}));
}

TEST_F(StageTouchTest, FingersAreTrackedById) {
  stage.press({1, 1}, 1);
  stage.press({2, 2}, 2);
  stage.move({3, 3}, 2);
  // Given only an id, release and cancel use that finger's last place: (1, 1) for finger 1 and (3,
  // 3) for finger 2.
  stage.release(1);
  stage.cancel(2);
  stage.tap({5, 5}, 0.5, 3);
  using E = TouchLog::Entry;
  EXPECT_EQ(log->entries, (std::vector<E>{{'b', 1, {1, 1}, 0},
                                           {'b', 2, {2, 2}, 0},
                                           {'m', 2, {3, 3}, 0},
                                           {'e', 1, {1, 1}, 0},
                                           {'c', 2, {3, 3}, 0},
                                           {'b', 3, {5, 5}, 0},
                                           {'e', 3, {5, 5}, 30}}));
  EXPECT_EQ(stage.director().getTouchDispatcher()->activeTouchCount(), 0u);
}

}  // namespace
}  // namespace engine
