/*
 * Checks how a view maps a window measured in pixels onto a design area of 1024 by 768 units, and
 * back. The tests feed in window sizes and compare the scale, visible area and viewport that come
 * out, then convert points both ways. The last test sends a touch through the view to a dispatcher
 * and reads its position in a delegate. Each view is built on a dispatcher declared before it, so
 * the dispatcher outlives the view.
 */
#include "engine/scene/View.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// One window size with the results expected for it. `visible` and `origin` are in design units,
// while `viewport` is in window pixels and starts below zero on the side that is cropped.
struct FrameCase {
  const char* name;
  Size frame;
  float scale;
  Size visible;
  Vec2 origin;
  Rect viewport;
};

// The larger of the two side ratios is the scale. For 1920x1080 that is max(1920/1024, 1080/768) =
// 1.875, so 1080/1.875 = 576 units of height stay visible, starting at (768 - 576)/2 = 96. The
// viewport is 768 * 1.875 = 1440 pixels high and starts at (1080 - 1440)/2 = -180.
TEST(ViewTest, NoBorderCoversTheFrameAndCropsTheLongerSide) {
  std::vector<FrameCase> cases = {
      {"4:3 at design size", {1024, 768}, 1, {1024, 768}, {0, 0}, {0, 0, 1024, 768}},
      {"4:3 doubled", {2048, 1536}, 2, {1024, 768}, {0, 0}, {0, 0, 2048, 1536}},
      {"16:9 full HD", {1920, 1080}, 1.875f, {1024, 576}, {0, 96}, {0, -180, 1920, 1440}},
      {"3:2", {960, 640}, 0.9375f, {1024, 682.6667f}, {0, 42.6667f}, {0, -40, 960, 720}},
      {"portrait-ish 3:4", {768, 1024}, 1.3333333f, {576, 768}, {224, 0}, {-298.6667f, 0, 1365.333f, 1024}},
  };
  TouchDispatcher dispatcher;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    View view(dispatcher);
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    view.setFrameSize(c.frame);
    EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
    EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.origin.y, 1e-3);
    expectRect(view.getViewportRect(), c.viewport);
    // The window's corners are the corners of the visible area.
    Vec2 topLeft = view.convertWindowToDesign({0, 0});
    // Window y grows downwards and design y upwards, so window y 0 lands on the upper edge: 96 +
    // 576 = 672 in the full HD case.
    EXPECT_NEAR(topLeft.x, c.origin.x, 1e-3);
    EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-3);
    Vec2 bottomRight = view.convertWindowToDesign({c.frame.width, c.frame.height});
    EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.origin.y, 1e-3);
    Vec2 back = view.convertDesignToWindow(view.convertWindowToDesign({123, 45}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
  }
}

// One side that is zero or negative is enough to refuse the whole size, and the view keeps the
// 1024x768 it started with.
TEST(ViewTest, RejectsEmptySizes) {
  TouchDispatcher dispatcher;
  View view(dispatcher);
  view.setFrameSize({0, 100});
  view.setDesignResolutionSize(-1, 10, ResolutionPolicy::NoBorder);
  EXPECT_EQ(view.getFrameSize(), Size(1024, 768));
  EXPECT_EQ(view.getDesignResolutionSize(), Size(1024, 768));
}

TEST(ViewTest, WindowTouchesReachTheDispatcherInDesignUnits) {
  TouchDispatcher dispatcher;
  View view(dispatcher);
  view.setFrameSize({1920, 1080});
  struct Probe : TouchDelegate {
    Vec2 at;
    bool ccTouchBegan(Touch* t) override { at = t->getLocation(); return true; }
  } probe;
  dispatcher.addTargetedDelegate(&probe, 0, true);
  view.handleTouchesBegin({{0, {960, 540}}});  // the centre of the window
  EXPECT_NEAR(probe.at.x, 512, 1e-3);
  EXPECT_NEAR(probe.at.y, 384, 1e-3);
  view.handleTouchesCancel({{0, {960, 540}}});
  EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
  // The probe is a local declared after the dispatcher and so is destroyed first; it is
  // unregistered while it still exists.
  dispatcher.removeAllDelegates();
  AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine
