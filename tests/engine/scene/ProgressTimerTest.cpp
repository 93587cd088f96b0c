/*
 * Draws progress timers over a red 100 x 100 picture and checks which parts of it show at a given
 * percentage. addTimer() places the timer, frame() renders it, and shown() turns a few sample
 * points into a short string to compare with the table row. The last tests read the percentage
 * itself, as actions drive it and as the setter limits it.
 */
#include "engine/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/ActionProgress.h"
#include "support/render/DrawingTest.h"

namespace {

using engine::Color4B;
using engine::ProgressTimer;
using engine::ProgressTimerType;
using engine::Vec2;

constexpr Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

class ProgressTimerTest : public mibbo::testing::DrawingTest {
 protected:
  // A 100 x 100 red bar with its bottom-left corner at (100, 100).
  ProgressTimer* addTimer(ProgressTimerType type) {
    engine::Texture2D* texture = engine::TextureCache::instance().addUIImage(
        mibbo::testing::solidImage(100, 100, kRed), "bar");
    ProgressTimer* timer = ProgressTimer::create(engine::Sprite::createWithTexture(texture));
    timer->setType(type);
    timer->setAnchorPoint({0, 0});
    timer->setPosition({100, 100});
    scene_->addChild(timer);
    return timer;
  }
  // Which of the sample points (offsets inside the bar) show the picture.
  std::string shown(const engine::Image& shot, std::initializer_list<Vec2> samples) {
    // One character per sample, in the order given: # where the picture shows, a dot where it does
    // not. Colours are compared exactly, so samples must stay clear of the fill's edge.
    std::string result;
    for (Vec2 s : samples) result += at(shot, 100 + s.x, 100 + s.y) == kRed ? '#' : '.';
    return result;
  }
};

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
  struct Case {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    const char* expected;  // samples: left, centre, right; bottom and top near the left edge
  };
  // A 30 percent fill from the left ends at x 30: the samples at x 5 and 15 show, those at 50 and
  // 95 do not, giving #..##. Upwards, only the sample at height 5 lies below 30.
  const Case cases[] = {
      {"fills from the left", {0, 0}, {1, 0}, 30, "#..##"},
      {"fills from the right (the clock)", {1, 0}, {1, 0}, 30, "..#.."},
      {"fills upwards", {0, 0}, {0, 1}, 30, "...#."},
      {"grows from the centre", {0.5f, 0.5f}, {1, 1}, 30, ".#..."},
      {"full", {0, 0}, {1, 0}, 100, "#####"},
      {"empty", {0, 0}, {1, 0}, 0, "....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTimer* bar = addTimer(ProgressTimerType::Bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    EXPECT_EQ(shown(frame(), {{5, 50}, {50, 50}, {95, 50}, {15, 5}, {15, 95}}), c.expected);
    bar->removeFromParent();
  }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
  struct Case {
    const char* name;
    float percentage;
    bool reverse;
    const char* expected;  // top right, bottom right, bottom left, top left quarters
  };
  // Each quarter of the sweep covers one sample. At 99 percent the gap is a thin wedge just left
  // of twelve, well away from the top left sample on the diagonal.
  const Case cases[] = {{"a quarter", 25, false, "#..."},
                        {"a quarter backwards", 25, true, "...#"},
                        {"three quarters", 75, false, "###."},
                        {"almost all", 99, false, "####"},
                        {"none", 0, false, "...."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTimer* timer = addTimer(ProgressTimerType::Radial);
    timer->setReverseProgress(c.reverse);
    timer->setPercentage(c.percentage);
    EXPECT_EQ(shown(frame(), {{75, 75}, {75, 25}, {25, 25}, {25, 75}}), c.expected);
    timer->removeFromParent();
  }
}

TEST_F(ProgressTimerTest, ProgressActionsEndExactlyOnTheirValue) {
  ProgressTimer* timer = addTimer(ProgressTimerType::Bar);
  timer->setPercentage(100);
  timer->runAction(engine::ProgressTo::create(2, 0));
  stage_.advance(1);
  EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
  // This brings the action to its full 2 s, where the value must be exact, not merely near.
  stage_.advance(1);
  EXPECT_EQ(timer->getPercentage(), 0);

  timer->runAction(engine::ProgressFromTo::create(0.5f, 20, 80));
  stage_.frame();
  EXPECT_GT(timer->getPercentage(), 20);
  // With the earlier frame this runs past the 0.5 s duration; the overshoot must not push the
  // value beyond 80.
  stage_.advance(0.5);
  EXPECT_EQ(timer->getPercentage(), 80);
}

TEST_F(ProgressTimerTest, PercentageIsClamped) {
  ProgressTimer* timer = addTimer(ProgressTimerType::Bar);
  timer->setPercentage(130);
  EXPECT_EQ(timer->getPercentage(), 100);
  timer->setPercentage(-1);
  EXPECT_EQ(timer->getPercentage(), 0);
}

}  // namespace
