/*
 * Drives a scheduler by hand with a simulated 60 Hz clock and checks on which frames its callbacks
 * run. frames() advances the clock and ticks the scheduler, while callbacks from recorder() note
 * the current frame number in fired. The tests cover timers, per-frame updates, pausing, and
 * changes made from inside a callback.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <string>
#include <vector>

namespace engine {
namespace {

// Ticks a scheduler on the same frame grid as the stage: frame k at round(k * 1e6 / 60) us.
class SchedulerTest : public testing::Test {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      // Rounding the absolute time, not the step, keeps errors from adding up: frames 1 to 3 fall
      // at 16667, 33333 and 50000 us.
      std::int64_t now = std::llround(frame * 1e6 / 60);
      scheduler.update(static_cast<float>((now - last) / 1e6));
      last = now;
    }
  }
  std::vector<int> fired;
  auto recorder() {
    return [this](float) { fired.push_back(frame); };
  }

  Scheduler scheduler;
  int frame = 0;
  std::int64_t last = 0;
  int target = 0;  // any address serves as a target
};

TEST_F(SchedulerTest, IntervalsDelaysAndRepeatsFireOnTheFramesThatReachThem) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> frames;
  };
  // The 0.07 s row shows that overshoot is carried over: 70, 140 and 210 ms are first reached at
  // frames 5, 9 and 13. Counting afresh from each firing would give 5, 10 and 15.
  std::vector<Case> cases = {
      {"every half second", 0.5f, Scheduler::kRepeatForever, 0, {30, 60, 90}},
      {"every frame", 0, Scheduler::kRepeatForever, 0, {1, 2, 3}},
      {"off the frame grid", 0.07f, Scheduler::kRepeatForever, 0, {5, 9, 13}},
      {"repeat 2 = three calls", 0.25f, 2, 0, {15, 30, 45}},
      {"delay then interval", 0.5f, 1, 1.0f, {60, 90}},
      {"once after a delay", 0, 0, 0.75f, {45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    // frame and last must restart together, or the first step would run backwards in time.
    frame = 0;
    last = 0;
    scheduler.schedule(&target, "k", recorder(), c.interval, c.repeat, c.delay);
    frames(static_cast<int>(c.frames.back()));
    EXPECT_EQ(fired, c.frames);
    // The key must be free for the next row, since scheduling an existing one would only change
    // its interval.
    scheduler.unscheduleAllForTarget(&target);
  }
}

TEST_F(SchedulerTest, CallbackReceivesTheTimeSinceItsLastCall) {
  std::vector<float> elapsed;
  scheduler.schedule(&target, "k", [&](float dt) { elapsed.push_back(dt); }, 0.25f);
  frames(30);
  ASSERT_EQ(elapsed.size(), 2u);
  EXPECT_NEAR(elapsed[0], 0.25, 1e-5);
  EXPECT_NEAR(elapsed[1], 0.25, 1e-5);
}

// Timers that fire off the frame grid carry their overshoot towards the next firing; the
// callbacks must still report each moment once, so their times add up to the time that passed.
TEST_F(SchedulerTest, ReportedTimesAddUpToTheTimePassed) {
  for (float interval : {0.01f, 0.07f, 0.25f}) {
    SCOPED_TRACE(interval);
    double reported = 0;
    frame = 0;
    last = 0;
    scheduler.schedule(&target, "k", [&](float dt) { reported += dt; }, interval);
    frames(60);
    EXPECT_LE(reported, 1.0 + 1e-5);
    // Time since the last firing is still unreported; that is less than one interval plus one
    // frame.
    EXPECT_GT(reported, 1.0 - interval - 1.0 / 60);
    scheduler.unscheduleAllForTarget(&target);
  }
}

TEST_F(SchedulerTest, LongFrameFiresOnceWithoutABurst) {
  scheduler.schedule(&target, "k", recorder(), 0.1f);
  // Ten intervals pass in this one step; the nine missed calls must neither fire now nor be made
  // up in the next step.
  scheduler.update(1.0f);
  EXPECT_EQ(fired.size(), 1u);
  scheduler.update(0.05f);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyUpdatesItsIntervalOnly) {
  scheduler.schedule(&target, "k", recorder(), 1.0f);
  frames(30);
  // The time already counted exceeds the new interval, so the timer fires at frame 31; a restarted
  // one would wait until 45.
  scheduler.schedule(&target, "k", recorder(), 0.25f);  // 0.5 s already elapsed
  frames(1);
  EXPECT_EQ(fired, (std::vector<int>{31}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
  std::string order;
  int a = 0, b = 0, c = 0;
  scheduler.scheduleUpdate(&a, 5, [&](float) { order += 'a'; });
  scheduler.scheduleUpdate(&b, -1, [&](float) { order += 'b'; });
  scheduler.scheduleUpdate(&c, 5, [&](float) { order += 'c'; });
  scheduler.schedule(&target, "timer", [&](float) { order += 't'; }, 0);
  frames(1);
  EXPECT_EQ(order, "bact") << "updates first, then timers";
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyWere) {
  scheduler.schedule(&target, "k", recorder(), 0.5f);
  frames(15);
  scheduler.pauseTarget(&target);
  frames(60);
  EXPECT_TRUE(fired.empty());
  scheduler.resumeTarget(&target);
  // 0.25 s before the pause and 0.25 s after it make up the interval; the 60 paused frames do not
  // count.
  frames(15);
  EXPECT_EQ(fired, (std::vector<int>{90}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleOthersAndThemselvesDuringATick) {
  int other = 0;
  int selfCalls = 0, otherCalls = 0, addedCalls = 0;
  scheduler.schedule(&target, "self", [&](float) {
    ++selfCalls;
    // The callback goes on using its captures after removing itself, so the running function must
    // stay alive until it returns.
    scheduler.unschedule(&target, "self");
    scheduler.unscheduleAllForTarget(&other);
    scheduler.schedule(&target, "added", [&](float) { ++addedCalls; }, 0);
  }, 0);
  scheduler.schedule(&other, "other", [&](float) { ++otherCalls; }, 0);
  frames(1);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(otherCalls, 0) << "removed during the tick, before its turn";
  EXPECT_EQ(addedCalls, 0) << "added during the tick: runs from the next one";
  frames(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(addedCalls, 2);
}

TEST_F(SchedulerTest, OneShotMayRescheduleItsOwnKey) {
  // The function captures itself by reference, so it must outlive the ticks. Each new wait starts
  // at the firing frame, and the third call schedules nothing, which leaves the key free.
  std::function<void(float)> again = [&](float) {
    fired.push_back(frame);
    if (fired.size() < 3) scheduler.scheduleOnce(&target, "once", again, 0.5f);
  };
  scheduler.scheduleOnce(&target, "once", again, 0.5f);
  frames(120);
  EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
  EXPECT_FALSE(scheduler.isScheduled(&target, "once"));
}

}  // namespace
}  // namespace engine
