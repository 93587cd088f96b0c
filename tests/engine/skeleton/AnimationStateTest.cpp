#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixtures.h"

namespace engine::skeleton {
namespace {

using testing::kSkeletonJson;
using testing::readSkeleton;

// Writes every notice as "<type><track>:<animation>[:detail]" for comparisons.
struct Recorder {
  std::vector<std::string> lines;
  std::vector<Event> events;

  AnimationState::Listener listener() {
    return [this](const StateNotice& n) {
      static const char* kTypes[] = {"start", "end", "complete", "event"};
      std::string line = std::string(kTypes[static_cast<int>(n.type)]) +
                         std::to_string(n.trackIndex) + ":" + n.animation->name();
      if (n.type == StateEventType::Complete) line += ":" + std::to_string(n.loopCount);
      if (n.type == StateEventType::Event) line += ":" + n.event.name(), events.push_back(n.event);
      lines.push_back(line);
    };
  }
};

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = readSkeleton(kSkeletonJson);
    ASSERT_TRUE(data);
    skeleton = std::make_unique<Skeleton>(*data);
    state = std::make_unique<AnimationState>(*data);
    state->setListener(recorder.listener());
  }
  // Steps whole frames of `frame` seconds and poses the skeleton each time.
  void run(float seconds, float frame = 1 / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) {
      state->update(frame);
      state->apply(*skeleton);
    }
  }
  float upperRotation() { return skeleton->findBone("upper")->rotation; }

  RefPtr<SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
  Recorder recorder;
};

TEST_F(AnimationStateTest, EventsFireOncePerPassWithTheirValues) {
  state->setAnimation(0, "walk", true);
  run(2.9f, 0.07f);  // 41 frames that never land on a key: 2.87 s
  int hits = 0, steps = 0;
  for (const Event& event : recorder.events) {
    if (event.name() == "hit") {
      ++hits;
      EXPECT_EQ(event.intValue, 7);          // the key's own value
      EXPECT_FLOAT_EQ(event.floatValue, 0.5f);  // the event's default
      EXPECT_EQ(event.string(), "mid");
    } else {
      ++steps;
    }
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(steps, 5);  // keys at the start and the end of each pass, the last pass unfinished
}

TEST_F(AnimationStateTest, EventAtTheStartFiresOnTheFirstUpdate) {
  state->setAnimation(0, "walk", false);
  state->update(0);
  ASSERT_EQ(recorder.lines.size(), 2u);
  EXPECT_EQ(recorder.lines[1], "event0:walk:step");
  run(2);
  EXPECT_EQ(recorder.events.size(), 3u);  // a non-looping animation passes its keys once
}

TEST_F(AnimationStateTest, CompleteFiresPerLoopOnItsTrack) {
  state->setAnimation(1, "swing", true);
  run(3.5f);
  const std::vector<std::string> expected = {"start1:swing", "complete1:swing:1",
                                             "complete1:swing:2", "complete1:swing:3"};
  EXPECT_EQ(recorder.lines, expected);

  state->clearTrack(1);
  recorder.lines.clear();
  state->setAnimation(0, "swing", false);
  run(3);
  const std::vector<std::string> once = {"start0:swing", "complete0:swing:1"};
  EXPECT_EQ(recorder.lines, once);
  EXPECT_TRUE(state->current(0)->isComplete());
}

TEST_F(AnimationStateTest, AddedAnimationStartsOnTime) {
  state->setAnimation(0, "swing", true);
  state->addAnimation(0, "hold", false, 0.5f);
  run(0.375f, 0.125f);
  EXPECT_EQ(state->current(0)->animation->name(), "swing");
  run(0.125f, 0.125f);
  EXPECT_EQ(state->current(0)->animation->name(), "hold");
  EXPECT_NEAR(state->current(0)->time, 0, 1e-5);
  EXPECT_NEAR(upperRotation(), 0, 1e-3);  // setup 90 plus the key's -90

  // A delay of 0 waits for the end of the entry before.
  state->addAnimation(0, "swing", false, 0);
  run(1.875f, 0.125f);
  EXPECT_EQ(state->current(0)->animation->name(), "hold");
  run(0.125f, 0.125f);
  EXPECT_EQ(state->current(0)->animation->name(), "swing");
  const std::vector<std::string> expected = {"start0:swing", "end0:swing", "start0:hold",
                                             "complete0:hold:1", "end0:hold", "start0:swing"};
  EXPECT_EQ(recorder.lines, expected);
}

// Queued behind a cross-fade, the next entry starts early so that the fade ends with the entry
// before; that entry still reports its complete while it fades out.
TEST_F(AnimationStateTest, QueuedEntryCrossFadesIntoTheEndOfTheOneBefore) {
  state->data().setMix("swing", "hold", 0.25f);
  state->setAnimation(0, "swing", false);
  state->addAnimation(0, "hold", false, 0);
  run(0.625f, 0.125f);
  EXPECT_EQ(state->current(0)->animation->name(), "swing");
  run(0.125f, 0.125f);  // 0.75 s: 1 s less the 0.25 s fade
  ASSERT_EQ(state->current(0)->animation->name(), "hold");
  ASSERT_NE(state->current(0)->previous, nullptr);
  run(0.25f, 0.125f);
  EXPECT_EQ(state->current(0)->previous, nullptr);
  const std::vector<std::string> expected = {"start0:swing", "end0:swing", "start0:hold",
                                             "complete0:swing:1"};
  EXPECT_EQ(recorder.lines, expected);
  EXPECT_NEAR(upperRotation(), 0, 1e-3);
}

TEST_F(AnimationStateTest, AddedToAnEmptyTrackWaitsForItsDelay) {
  state->addAnimation(2, "swing", false, 0.5f);
  run(0.375f, 0.125f);
  EXPECT_EQ(state->current(2), nullptr);
  run(0.125f, 0.125f);
  ASSERT_NE(state->current(2), nullptr);
  EXPECT_EQ(state->current(2)->trackIndex, 2);
}

// "hold" keeps the upper bone at 0 degrees, "swing" at 90 at its start; a 1 s mix is halfway
// at 0.5 s.
TEST_F(AnimationStateTest, MixBlendsHalfwayAtHalfTheMixTime) {
  state->data().setMix("hold", "swing", 1.0f);
  state->setAnimation(0, "hold", true);
  run(0.25f);
  state->setAnimation(0, "swing", true);
  state->current(0)->timeScale = 0;  // keep swing on its first key
  state->update(0.5f);
  state->apply(*skeleton);
  EXPECT_NEAR(upperRotation(), 45, 1e-3);
  state->update(0.5f);
  state->apply(*skeleton);
  EXPECT_NEAR(upperRotation(), 90, 1e-3);
  EXPECT_EQ(state->current(0)->previous, nullptr);  // the faded-out entry is gone
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnes) {
  state->setAnimation(0, "hold", true);
  state->setAnimation(1, "swing", false);
  run(0.5f);
  EXPECT_NEAR(upperRotation(), 90 + 45, 0.5);
  state->clearTrack(1);
  run(0.1f);
  EXPECT_NEAR(upperRotation(), 0, 1e-3);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreRefused) {
  EXPECT_EQ(state->setAnimation(0, "missing", true), nullptr);
  EXPECT_EQ(state->addAnimation(0, "missing", true, 0), nullptr);
  EXPECT_EQ(state->setAnimation(-1, "swing", true), nullptr);
  EXPECT_EQ(state->setAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
  EXPECT_FALSE(state->data().setMix("swing", "missing", 1));
  EXPECT_EQ(state->current(0), nullptr);
  run(1);
  EXPECT_TRUE(recorder.lines.empty());
}

// A listener that starts the next animation from Complete, as a character's idle loop does.
TEST_F(AnimationStateTest, ListenerMayChangeTracksWhileNotified) {
  state->setListener([this](const StateNotice& n) {
    recorder.listener()(n);
    if (n.type == StateEventType::Complete && n.animation->name() == "swing") {
      state->setAnimation(0, "hold", false);
    }
  });
  state->setAnimation(0, "swing", false);
  run(1.1f);
  const std::vector<std::string> expected = {"start0:swing", "complete0:swing:1", "end0:swing",
                                             "start0:hold"};
  EXPECT_EQ(recorder.lines, expected);
  state->clearTracks();
  EXPECT_EQ(recorder.lines.back(), "end0:hold");
  EXPECT_EQ(state->current(0), nullptr);
}

}  // namespace
}  // namespace engine::skeleton
