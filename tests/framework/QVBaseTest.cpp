// Index of this file:
// - Taps, double taps and touch claims
// - Dragging
// - Selection
// - Two fingers
// - Touch priority
// - Saved state
// - Class-wide

#include "framework/QVBase.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "framework/QVLayer.h"
#include "framework/TouchFixture.h"

namespace {

using engine::Vec2;
// A default box centred here covers 250 to 350 on both axes, so the small strays used below stay
// over the node.
constexpr Vec2 kCentre{300, 300};

// --- Taps, double taps and touch claims ---

class QVBaseClickTest : public TouchFixture {
 protected:
  // The double-click handler is optional because its presence alone decides how a quick second tap
  // is reported.
  QVSprite* clickable(bool withDoubleClick) {
    QVSprite* node = box(kCentre);
    node->setOnClick(&recorder_, &EventRecorder::onClick);
    if (withDoubleClick) node->setOnDblClick(&recorder_, &EventRecorder::onDblClick);
    return enter(node);
  }
};

TEST_F(QVBaseClickTest, ClickToleranceIsFifteenUnitsOnEitherAxis) {
  // Both offsets count from the press point: the first move goes to strayTo, the second to
  // releaseAt, where the finger lifts. Each axis is compared on its own and 15 is already too far,
  // so (14, 14) clicks though it is almost 20 away. Only the distance at the end matters, as the
  // stray of 40 that returns to 3 shows.
  struct Case { Vec2 strayTo; Vec2 releaseAt; bool clicks; };
  const Case cases[] = {
      {{14, 0}, {14, 0}, true},     {{0, -14}, {0, -14}, true},  {{-14, 14}, {-14, 14}, true},
      {{15, 0}, {15, 0}, false},    {{0, 15}, {0, 15}, false},   {{-15, -3}, {-15, -3}, false},
      {{14, 0}, {0, 0}, true},      // strays 14 and comes back
      {{40, 0}, {3, 0}, true},      // far away, then back within the tolerance before the end
      {{15, 0}, {15, 0}, false},
  };
  QVSprite* node = clickable(false);
  for (const Case& c : cases) {
    recorder_.events.clear();
    stage_.press(kCentre);
    stage_.move(kCentre + c.strayTo);
    stage_.move(kCentre + c.releaseAt);
    stage_.release(kCentre + c.releaseAt);
    EXPECT_EQ(recorder_.count("click"), c.clicks ? 1 : 0) << c.strayTo.x << "," << c.strayTo.y;
    // The touch must be over after the release, whether or not it counted as a click.
    EXPECT_FALSE(node->isTouching());
    stage_.advance(1);  // keep taps apart
  }
}

TEST_F(QVBaseClickTest, SecondTapWithinTheIntervalIsADoubleClick) {
  struct Case { int gapMs; bool withDoubleClick; std::vector<std::string> expected; };
  const Case cases[] = {
      {250, true, {"click", "dbl"}},
      {251, true, {"click", "click"}},
      {250, false, {"click", "click"}},  // no double-click callback: both are clicks
  };
  for (const Case& c : cases) {
    // Clears the log and the recorder's other settings, so each case starts alike.
    recorder_ = {};
    QVSprite* node = clickable(c.withDoubleClick);
    stage_.tap(kCentre);
    stage_.advance(0.25);  // exactly 250 ms in 15 frames
    // Adds 0 or 1 ms to the quarter second. Whole frames of about 16.7 ms could not tell 250 from
    // 251, the two sides of the limit.
    waitMs(c.gapMs - 250);
    stage_.tap(kCentre);
    EXPECT_EQ(recorder_.events, c.expected) << c.gapMs;
    // Takes the node out and lets the interval pass, so the next case's first tap neither hits
    // this node nor counts as a second tap.
    node->removeFromParent();
    stage_.advance(1);
  }
}

TEST_F(QVBaseClickTest, ThirdQuickTapIsADoubleClickAgain) {
  clickable(true);
  for (int i = 0; i < 3; ++i) {
    stage_.tap(kCentre);
    stage_.advance(0.1);
  }
  // A double click does not start the count afresh: the third tap comes 0.1 s after the second and
  // is again paired with the tap before it.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"click", "dbl", "dbl"}));
}

TEST_F(QVBaseClickTest, HighlightWhilePressedAndAfterTheFingerLeaves) {
  QVSprite* node = clickable(false);
  // The pressed look is this tint together with an opacity of 200.
  const engine::Color3B grey{166, 166, 166};
  stage_.press(kCentre);
  EXPECT_EQ(node->getColor(), grey);
  EXPECT_EQ(node->getOpacity(), 200);
  stage_.move(kCentre + Vec2{20, 0});  // leaves the click tolerance: un-highlights
  EXPECT_EQ(node->getColor(), engine::Color3B::white());
  EXPECT_EQ(node->getOpacity(), 255);
  stage_.move(kCentre);  // back within the tolerance: no re-highlight
  EXPECT_EQ(node->getOpacity(), 255);
  stage_.release(kCentre);
  // Losing the highlight does not lose the click, since the finger came back within the tolerance
  // before it lifted.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"click"}));

  // The highlight is given up for that one touch only; a new press brings it back.
  stage_.press(kCentre);
  EXPECT_EQ(node->getOpacity(), 200);
  stage_.release(kCentre);
  EXPECT_EQ(node->getColor(), engine::Color3B::white());
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(QVBaseClickTest, RefusedTouchesAreNotClaimed) {
  struct Case { const char* name; void (*setUp)(QVSprite*); };
  const Case cases[] = {
      {"disabled", [](QVSprite* n) { n->setEnabled(false, false); }},
      {"invisible", [](QVSprite* n) { n->setVisible(false); }},
      {"no click or move", [](QVSprite* n) { n->clickAble = false; }},
  };
  for (const Case& c : cases) {
    recorder_ = {};
    QVSprite* node = box(kCentre);
    node->setOnClick(&recorder_, &EventRecorder::onClick);
    // Runs after the click handler is set, because setting it turns clickAble on and the last case
    // needs it off.
    c.setUp(node);
    enter(node);
    stage_.tap(kCentre);
    EXPECT_TRUE(recorder_.events.empty()) << c.name;
    // -1 means that no touch is claimed. A refused touch that left its id here would keep other
    // nodes from being touched.
    EXPECT_EQ(QVBase::getGlobalMovingTouchId(), -1) << c.name;
    node->removeFromParent();
  }
  // An invisible node that accepts touches anyway.
  QVSprite* node = box(kCentre);
  node->setOnClick(&recorder_, &EventRecorder::onClick);
  node->setVisible(false);
  // Lifts only the refusal for being invisible; the node stays unseen.
  node->setInvisibleTouchAble(true);
  enter(node);
  stage_.tap(kCentre);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"click"}));
}

TEST_F(QVBaseClickTest, CustomTouchRectangleInWorldOrNodeSpace) {
  QVSprite* node = clickable(false);  // covers 250..350
  // The custom rectangle replaces the node's own area: the tap at the centre now misses and only
  // the one at (10, 10) counts.
  node->setCustomizeTouchRect(engine::Rect(0, 0, 20, 20), false);  // world
  stage_.tap(kCentre);
  stage_.tap({10, 10});
  EXPECT_EQ(recorder_.count("click"), 1);
  stage_.advance(1);
  // The same numbers now count from the node's lower left corner at (250, 250).
  node->setCustomizeTouchRect(engine::Rect(0, 0, 20, 20), true);  // node space: 250..270
  stage_.tap({260, 260});
  EXPECT_EQ(recorder_.count("click"), 2);
  stage_.advance(1);
  node->cancelCustomizeTouchRect();
  // Outside the 20 x 20 rectangle but on the node, so this click shows that the full area is back.
  stage_.tap({340, 340});
  EXPECT_EQ(recorder_.count("click"), 3);
}

TEST_F(QVBaseClickTest, ASmallNodeTakesTapsOverTheMinimumTouchSizeAboutItsMiddle) {
  // Covers 280 to 320 in x and 290 to 310 in y, so the height is far below the minimum of 60 used
  // below.
  QVSprite* node = box(kCentre, {40, 20});
  node->setOnClick(&recorder_, &EventRecorder::onClick);
  enter(node);
  // A minimum of 60 reaches 30 from the middle on each axis: an offset of 25 hits and 35 misses.
  // Without it, the content reaches only 20 sideways and 10 up or down.
  struct Case { float minimum; Vec2 offset; bool clicks; };
  const Case cases[] = {
      {0, {15, 0}, true},     // on the content
      {0, {0, 20}, false},    // beside it, no minimum
      {60, {0, 25}, true},    // within 60 x 60 about its middle
      {60, {25, 25}, true},
      {60, {0, 35}, false},   // beyond
      {60, {35, 0}, false},
  };
  // A running total, compared after every tap, so a miss is checked as strictly as a hit.
  int clicks = 0;
  for (const Case& c : cases) {
    // The minimum is shared by the whole class, not kept per node, which is why it is put back to
    // 0 at the end of the test.
    QVBase::setMinimumTouchSize(c.minimum);
    stage_.tap(kCentre + c.offset);
    stage_.advance(1);
    if (c.clicks) ++clicks;
    EXPECT_EQ(recorder_.count("click"), clicks) << c.minimum << " at " << c.offset.x << "," << c.offset.y;
  }
  node->setCustomizeTouchRect(engine::Rect(0, 0, 10, 10), true);  // a smaller custom area grows too
  QVBase::setMinimumTouchSize(0);
  // The tap lands at (280, 280), just below the custom area of 280 to 290 by 290 to 300. Grown to
  // 60 x 60 about its middle (285, 295), the area reaches down to 265 and takes the same tap.
  stage_.tap(kCentre + Vec2{-20, -20});
  stage_.advance(1);
  EXPECT_EQ(recorder_.count("click"), clicks);
  QVBase::setMinimumTouchSize(60);
  stage_.tap(kCentre + Vec2{-20, -20});
  stage_.advance(1);
  EXPECT_EQ(recorder_.count("click"), clicks + 1);
  QVBase::setMinimumTouchSize(0);
}

TEST_F(QVBaseClickTest, CancelledTouchStillClicksAfterReportingTheCancel) {
  QVSprite* node = box(kCentre);
  node->setOnClick(&recorder_, &EventRecorder::onClick);
  // A null target keeps the one given with the click handler, so these handlers run on recorder_
  // as well; the click handler has to be set first.
  node->setOnTouchCancelled(nullptr, &EventRecorder::onTouchCancelled);
  node->setOnTouchEnded(nullptr, &EventRecorder::onTouchEnded);
  node->setOnTouchAble(nullptr, &EventRecorder::onTouchAble);
  enter(node);
  stage_.press(kCentre);
  stage_.cancel();
  // A cancel at the press point is still within the click tolerance, so it is reported and then
  // treated like a release: click first, ended last.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"able", "cancelled", "click", "ended"}));
  EXPECT_EQ(QVBase::getGlobalMovingTouchId(), -1);
  EXPECT_FALSE(node->isTouching());
}

TEST_F(QVBaseClickTest, SecondFingerOnAnotherNodeIsRefusedWhileTheFirstIsDown) {
  clickable(false);
  QVSprite* other = box({600, 300});
  other->setOnClick(&recorder_, &EventRecorder::onClick);
  enter(other);
  stage_.press(kCentre, 1);
  // The first finger's claim holds for all nodes, so this tap is refused although it lands on a
  // node of its own.
  stage_.tap({600, 300}, 0, 2);
  EXPECT_TRUE(recorder_.events.empty());
  stage_.release(kCentre, 1);
  stage_.advance(1);
  stage_.tap({600, 300}, 0, 2);  // free again once the first finger is up
  // One click from the first node's release and one from this tap.
  EXPECT_EQ(recorder_.count("click"), 2);
}

TEST_F(QVBaseClickTest, DestroyingTheTouchedNodeFreesOtherNodes) {
  QVSprite* node = box(kCentre);
  node->setOnClick(&recorder_, &EventRecorder::onClick);
  // With automatic registration off, entering and leaving the scene do not touch the dispatcher,
  // so the delegate is added and removed by hand below.
  node->setAutoRegisterTouchDelegate(false, false);
  enter(node);
  node->addTouchDelegate();
  stage_.press(kCentre, 1);
  ASSERT_EQ(QVBase::getGlobalMovingTouchId(), 1);
  // From here the node gets no end for its touch, so the claim on finger 1 can be given up only
  // when the node is destroyed.
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(node);
  node->removeFromParent();  // no exit reset: the node does not register itself
  stage_.advance(0.1);       // the pool lets it go
  QVSprite* other = clickable(false);
  // Uses another finger on purpose: if the claim on finger 1 had outlived its node, this tap would
  // be refused.
  stage_.tap(kCentre, 0, 2);
  EXPECT_EQ(recorder_.count("click"), 1);
  EXPECT_EQ(other->getParent(), scene_);
}

// --- Dragging ---

class QVBaseDragTest : public TouchFixture {
 protected:
  // Returns the node without entering it, so a test can still change its settings. The first
  // handler names the target; the null ones after it reuse that target.
  QVSprite* movable() {
    QVSprite* node = box(kCentre);
    node->setOnMoving(&recorder_, &EventRecorder::onMoving);
    node->setOnWillMoveTo(nullptr, &EventRecorder::onWillMoveTo);
    node->setOnMoveEnded(nullptr, &EventRecorder::onMoveEnded);
    return node;
  }
};

TEST_F(QVBaseDragTest, AxisLockAndMovableRectangle) {
  // The rectangle is x, y, width and height of the positions allowed. With {100, 100, 200, 0}, a
  // drag to (420, 390) is held to x 300 and y 100: a height of 0 pins y, whereas a rectangle of
  // all zeros sets no limits.
  struct Case { bool moveX, moveY; engine::Rect bounds; Vec2 dragBy; Vec2 expected; };
  const Case cases[] = {
      {true, true, {}, {50, -40}, {350, 260}},
      {true, false, {}, {50, -40}, {350, 300}},  // y locked
      {false, true, {}, {50, -40}, {300, 260}},
      {true, true, {100, 100, 200, 0}, {120, 90}, {300, 100}},   // height 0 still clamps y
      {true, true, {100, 100, 200, 0}, {-250, 90}, {100, 100}},  // x clamped at the low edge
      {true, true, {0, 0, 0, 0}, {400, 300}, {700, 600}},        // zero rect: unbounded
  };
  for (const Case& c : cases) {
    QVSprite* node = movable();
    node->moveX = c.moveX;
    node->moveY = c.moveY;
    node->setCustomizeMoveAbleRect(c.bounds);
    enter(node);
    stage_.drag(kCentre, kCentre + c.dragBy, 0.2, 4);
    EXPECT_EQ(node->getPosition(), c.expected) << c.dragBy.x << "," << c.dragBy.y;
    node->removeFromParent();
  }
}

TEST_F(QVBaseDragTest, WillMoveToRefusesOrRewrites) {
  QVSprite* node = enter(movable());
  // The handler is still asked and sees the proposed position, but its refusal leaves the node in
  // place and suppresses the moving event.
  recorder_.allowMove = false;
  stage_.press(kCentre);
  stage_.move(kCentre + Vec2{30, 0});
  EXPECT_EQ(node->getPosition(), kCentre);
  EXPECT_EQ(recorder_.count("moving"), 0);
  EXPECT_EQ(recorder_.proposed.back(), (kCentre + Vec2{30, 0}));

  recorder_.allowMove = true;
  // The handler may also replace the proposed position: the node goes to (10, 20), not to where
  // the finger is.
  recorder_.rewrite = Vec2{10, 20};
  stage_.move(kCentre + Vec2{40, 0});
  EXPECT_EQ(node->getPosition(), (Vec2{10, 20}));
  EXPECT_EQ(recorder_.count("moving"), 1);
  stage_.release(kCentre + Vec2{40, 0});
  EXPECT_EQ(recorder_.events.back(), "moveEnded");
}

TEST_F(QVBaseDragTest, BeforeMovingCanStopTheStep) {
  QVSprite* node = movable();
  node->setOnBeforeMoving(nullptr, &EventRecorder::onBeforeMoving);
  enter(node);
  recorder_.allowBeforeMoving = false;
  stage_.drag(kCentre, kCentre + Vec2{60, 0}, 0.1, 3);
  EXPECT_EQ(node->getPosition(), kCentre);
  // This handler is asked before the will-move one, so its refusal ends the step before a new
  // position is even proposed.
  EXPECT_EQ(recorder_.count("will"), 0);
}

TEST_F(QVBaseDragTest, ClickableAndMovableReportsClickOrMoveEndNeverBoth) {
  QVSprite* node = movable();
  node->setOnClick(&recorder_, &EventRecorder::onClick);  // a null target would not set clickAble
  enter(node);
  stage_.tap(kCentre);
  EXPECT_EQ(recorder_.count("click"), 1);
  EXPECT_EQ(recorder_.count("moveEnded"), 0);
  stage_.advance(1);
  // A drag of 50 ends outside the click tolerance, so the release is reported as the end of a move
  // and the click count stays at 1.
  stage_.drag(kCentre, kCentre + Vec2{50, 0}, 0.1, 2);
  EXPECT_EQ(recorder_.count("click"), 1);
  EXPECT_EQ(recorder_.count("moveEnded"), 1);
}

TEST_F(QVBaseDragTest, RelativeMoveFollowsIncrementsFromTheCurrentPosition) {
  QVSprite* node = movable();
  node->setRelativeMove(true);
  enter(node);
  stage_.press(kCentre);
  stage_.move(kCentre + Vec2{20, 0});
  node->setPosition(Vec2{0, 0});  // something else moves it meanwhile
  stage_.move(kCentre + Vec2{30, 5});
  // Only the finger's last step of (10, 5) is added to where the node is now. Following the offset
  // from the press would have given (330, 305).
  EXPECT_EQ(node->getPosition(), (Vec2{10, 5}));
  stage_.release();
}

TEST_F(QVBaseDragTest, EventDeltasAndTurnPoint) {
  struct Last { QVTouchEvent event; };
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it.
  static Last last;
  struct Probe {
    // Copies the event, so its values can be read after the callback has returned.
    void onMoving(engine::Node*, void* data) { last.event = *static_cast<QVTouchEvent*>(data); }
  } probe;
  QVSprite* node = box(kCentre);
  node->setOnMoving(&probe, &Probe::onMoving);
  enter(node);
  stage_.press(kCentre);
  // Time passes only here, before the moves, which makes the elapsed time exactly 500 ms.
  stage_.advance(0.5);
  stage_.move(kCentre + Vec2{100, 0});  // right
  stage_.move(kCentre + Vec2{60, 0});   // turns left at +100
  stage_.move(kCentre + Vec2{30, 0});
  // The finger is at +30 after +100 and +60. That is 30 from the press, -30 since the last move
  // and -70 since the turn at +100, which also stays the farthest point.
  EXPECT_EQ(last.event.deltaInWorld, (Vec2{30, 0}));
  EXPECT_EQ(last.event.maxDelta, (Vec2{100, 0}));
  EXPECT_EQ(last.event.deltaSinceLast, (Vec2{-30, 0}));
  EXPECT_EQ(last.event.deltaSinceTurn, (Vec2{-70, 0}));
  EXPECT_EQ(last.event.elapsedMs, 500);
  stage_.release();
}

// --- Selection ---

class QVBaseSelectTest : public TouchFixture {
 protected:
  // The tag marks the node in the recorded events, such as "selected:1". Radio selection is not
  // set here because it is on by default.
  QVSprite* toggle(Vec2 centre, int tag) {
    QVSprite* node = box(centre);
    node->toggleSelect = true;
    node->setOnClick(&recorder_, &EventRecorder::onClick);
    node->setOnSelected(nullptr, &EventRecorder::onSelected);
    return enter(node, tag);
  }
};

TEST_F(QVBaseSelectTest, RadioSelectionDeselectsThePreviousFirst) {
  QVSprite* first = toggle({200, 300}, 1);
  QVSprite* second = toggle({500, 300}, 2);
  stage_.tap({200, 300});
  stage_.advance(1);
  recorder_.events.clear();
  stage_.tap({500, 300});
  // Deselecting reports through the same handler as selecting, so "selected:1" is the first node
  // being let go. It comes before the new selection, and the click comes last.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"selected:1", "selected:2", "click"}));
  EXPECT_FALSE(first->getIsSelected());
  EXPECT_TRUE(second->getIsSelected());
  EXPECT_EQ(QVBase::getToggleSelectedObj(), second);
  EXPECT_EQ(second->getOpacity(), 200);  // a selected node stays highlighted
  EXPECT_EQ(first->getOpacity(), 255);
}

TEST_F(QVBaseSelectTest, ToggleModeWithoutRadioKeepsBoth) {
  QVSprite* first = toggle({200, 300}, 1);
  QVSprite* second = toggle({500, 300}, 2);
  // Without radio selection each node keeps its own state, and selecting one leaves the others
  // alone.
  first->radioSelect = second->radioSelect = false;
  stage_.tap({200, 300});
  stage_.advance(1);
  stage_.tap({500, 300});
  EXPECT_TRUE(first->getIsSelected());
  EXPECT_TRUE(second->getIsSelected());
  stage_.advance(1);
  stage_.tap({500, 300});  // a click toggles back
  EXPECT_FALSE(second->getIsSelected());
}

TEST_F(QVBaseSelectTest, DestroyingTheSelectedNodeClearsTheRadioSelection) {
  QVSprite* first = toggle({200, 300}, 1);
  stage_.tap({200, 300});
  ASSERT_EQ(QVBase::getToggleSelectedObj(), first);
  first->removeFromParent();
  // Leaving the scene does not destroy the node at once; the frames run here let its last
  // reference go, and the shared selection must be cleared by then.
  stage_.advance(0.1);
  EXPECT_EQ(QVBase::getToggleSelectedObj(), nullptr);
  QVSprite* second = toggle({500, 300}, 2);
  stage_.tap({500, 300});  // must not touch the destroyed node
  EXPECT_EQ(QVBase::getToggleSelectedObj(), second);
}

// --- Two fingers ---

class QVBasePinchTest : public TouchFixture {
 protected:
  // Centred on the 1024 x 768 window and covering 412 to 612 in x at full size. The scale may be
  // negative, which flips the node.
  QVSprite* pinchable(float scaleX, float scaleY) {
    QVSprite* node = box({512, 384}, {200, 200});
    node->setOnMoving(&recorder_, &EventRecorder::onMoving);
    node->setOnClick(nullptr, &EventRecorder::onClick);
    node->pinchScaleEnabled = true;
    // Set by hand because the click handler above was given a null target, which does not turn it
    // on.
    node->clickAble = true;
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    return enter(node);
  }
  // First finger held at (512, 384); the second moves along x through the given distances.
  void pinch(std::initializer_list<float> distances) {
    stage_.press({512, 384}, 1);
    auto it = distances.begin();
    stage_.press({512 + *it, 384}, 2);
    for (++it; it != distances.end(); ++it) {
      stage_.move({512 + *it, 384}, 2);
    }
    stage_.release(2);
    stage_.release(1);
  }
};

TEST_F(QVBasePinchTest, ScaleFollowsTheFingersWithinLimitsKeepingTheSign) {
  struct Case { float scaleX, scaleY; std::vector<float> distances; float expectX, expectY; };
  // factor per step = 1 + 2 * (d - last) / 1024
  const Case cases[] = {
      {1, 1, {100, 100, 356}, 1.5f, 1.5f},
      {1, 1, {100, 100, 900, 1000}, 2.0f, 2.0f},      // clamped at 2
      {1, 1, {500, 500, 10}, 0.5f, 0.5f},             // clamped at 0.5
      {-1, 1, {100, 100, 900, 1000}, -2.0f, 2.0f},    // flipped: sign kept, magnitude clamped
      {-1, 1, {500, 500, 10}, -0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    QVSprite* node = pinchable(c.scaleX, c.scaleY);
    stage_.press({512, 384}, 1);
    // The second finger need not land on the node: at a distance of 500 it goes down at x 1012,
    // well outside.
    stage_.press({512 + c.distances[0], 384}, 2);
    // The first move only records the distance, so the tables repeat the starting value. From 100
    // to 356 the factor is 1 + 2 * 256 / 1024 = 1.5; from 100 to 900 it would be 2.56 and is held
    // at 2, and from 500 to 10 about 0.04, held at 0.5.
    for (std::size_t i = 1; i < c.distances.size(); ++i) stage_.move({512 + c.distances[i], 384}, 2);
    stage_.release(2);
    stage_.release(1);
    EXPECT_NEAR(node->getScaleX(), c.expectX, 1e-4) << c.distances.back();
    EXPECT_NEAR(node->getScaleY(), c.expectY, 1e-4) << c.distances.back();
    EXPECT_EQ(recorder_.count("click"), 0);  // no click after a pinch
    node->removeFromParent();
    stage_.advance(1);
  }
}

TEST_F(QVBasePinchTest, LayersPinchThroughTheirOwnTouchHandling) {
  QVLayer* layer = QVLayer::create();
  QVSprite* child = box({512, 384}, {400, 400});
  layer->addChild2(child);
  layer->setOnMoving(&recorder_, &EventRecorder::onMoving);
  layer->pinchScaleEnabled = true;
  enter(layer);
  stage_.press({512, 384}, 1);
  stage_.press({612, 384}, 2);
  // Repeats the starting distance of 100, as the first move sets the base and does not scale.
  stage_.move({612, 384}, 2);
  stage_.move({868, 384}, 2);  // 256 units further: factor 1.5
  EXPECT_NEAR(layer->getScale(), 1.5f, 1e-4);
  stage_.release(2);
  stage_.release(1);
  // The pinch must be over once both fingers are up, or the layer would go on treating touches as
  // part of it.
  EXPECT_FALSE(layer->isPinching());
}

TEST_F(QVBasePinchTest, RotateFollowsTheAngleBetweenTheFingers) {
  QVSprite* node = pinchable(1, 1);
  node->pinchRotateEnabled = true;
  stage_.press({512, 384}, 1);
  stage_.press({612, 384}, 2);
  stage_.move({612, 384}, 2);  // first step: distance only
  stage_.move({612, 484}, 2);  // 45 degrees: recorded
  stage_.move({512, 484}, 2);  // 90 degrees: turned 45 counter-clockwise on screen
  // Rotation grows clockwise, so a turn of 45 the other way is -45, which is kept as 315.
  EXPECT_NEAR(node->getRotation(), 315, 1e-3);
  stage_.release(2);
  stage_.release(1);
}

// --- Touch priority ---

TEST_F(QVBaseClickTest, NewPriorityTakesEffectAtOnce) {
  QVSprite* low = clickable(false);
  low->swallowTouches = true;
  QVSprite* high = box(kCentre);
  // A target of its own counts this node's clicks apart from those of the node beneath.
  struct Other { void onClick(engine::Node*, void*) { ++clicks; } int clicks = 0; } other;
  high->setOnClick(&other, &Other::onClick);
  high->swallowTouches = true;
  enter(high);
  low->removeFromParent();  // registers again with swallowing
  enter(low);
  // Lower numbers are offered a touch earlier, so 5 against -5 puts this node second.
  low->setNewTouchPriority(5);
  high->setNewTouchPriority(-5);  // offered the touch first, and swallows it
  stage_.tap(kCentre);
  EXPECT_EQ(other.clicks, 1);
  EXPECT_EQ(recorder_.count("click"), 0);
  stage_.advance(1);
  // Now 10 against 5: the other node comes first and swallows the tap, so this one's count stays
  // at 1. The change works without leaving the scene.
  high->setNewTouchPriority(10);
  stage_.tap(kCentre);
  EXPECT_EQ(recorder_.count("click"), 1);
  EXPECT_EQ(other.clicks, 1);
}

// --- Saved state ---

class QVBaseSavedStateTest : public TouchFixture {};

TEST_F(QVBaseSavedStateTest, RestoresAtOnceOrGlidesLinearly) {
  QVSprite* node = enter(box({100, 100}));
  node->setScale(2);
  node->setRotation(30);
  node->saveCurrentPosition();
  node->saveCurrentScale();
  node->saveCurrentRotate();
  // checkAt is how long after the restore the values are compared, which lets one duration be
  // checked both half way and at the end.
  struct Case { float duration; double checkAt; Vec2 position; float scale; float rotation; };
  const Case cases[] = {
      {0, 0, {100, 100}, 2, 30},
      {0.5f, 0.25, {200, 150}, 1.5f, 45},  // half way, linear
      {0.5f, 0.5, {100, 100}, 2, 30},
  };
  for (const Case& c : cases) {
    // Displaces all three values before each restore. Half way back from (300, 200), scale 1 and
    // 60 degrees to the saved (100, 100), 2 and 30 lies (200, 150), 1.5 and 45.
    node->setPosition(Vec2{300, 200});
    node->setScale(1);
    node->setRotation(60);
    node->restoreSavedPosition(c.duration);
    node->restoreSavedScale(c.duration);
    node->restoreSavedRotate(c.duration);
    // For a duration of 0 no frame runs here, so the values must have been set by the restore
    // calls themselves.
    stage_.advance(c.checkAt);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.position, 1e-3)) << c.duration << " " << c.checkAt;
    EXPECT_NEAR(node->getScaleX(), c.scale, 1e-4);
    EXPECT_NEAR(node->getScaleY(), c.scale, 1e-4);
    EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3);
    // Stops the glide checked half way, which would otherwise keep pulling the node during the
    // next case.
    node->stopAllActions();
  }
}

TEST_F(QVBaseSavedStateTest, EnabledFlagSavesAndRestoresThroughTheSubtree) {
  QVLayer* layer = QVLayer::create();
  QVSprite* child = box({0, 0});
  layer->addChild(child);
  enter(layer);
  layer->saveCurrentEnabled(true);
  layer->setEnabled(false, true);
  EXPECT_FALSE(child->isEnabled());
  // Restores the layer alone. The saved flags are kept, so the second restore can still bring the
  // child back.
  layer->restoreSavedEnabled(false);
  EXPECT_TRUE(layer->isEnabled());
  EXPECT_FALSE(child->isEnabled());
  layer->restoreSavedEnabled(true);
  EXPECT_TRUE(child->isEnabled());
  child->setZOrder(4);
  child->saveCurrentZOrder();
  child->setZOrder(9);
  child->restoreSavedZOrder();
  EXPECT_EQ(child->getZOrder(), 4);
}

TEST_F(QVBaseSavedStateTest, MoveInAndMoveOutEndWhereTheyStarted) {
  QVSprite* node = enter(box({100, 100}));
  // The arguments are duration, offset and delay. The node is hidden and placed at the offset at
  // once, then arrives after 0.25 + 0.5 = 0.75 s.
  node->runActionMoveIn(0.5f, Vec2{0, 200}, 0.25f);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), (Vec2{100, 300}));
  stage_.advance(0.75);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
  node->runActionMoveOut(0.5f, Vec2{50, 0}, 0);
  stage_.advance(0.25);
  // Half of the 0.5 s has passed, so the node is half of the 50 units along.
  EXPECT_NEAR(node->getPositionX(), 125, 1e-3);
  // Runs slightly past the end. The node is then hidden and put back where it started, so showing
  // it again needs no new position.
  stage_.advance(0.3);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), (Vec2{100, 100}));
}

TEST_F(QVBaseSavedStateTest, CopyPropertiesCarriesLookEventsAndState) {
  QVSprite* from = box({120, 80});
  from->setOnClick(&recorder_, &EventRecorder::onClick);
  from->setRotation(15);
  from->setUserTag(7.5f);
  from->touchPriority = -10;
  from->setCustomizeTouchRect(engine::Rect(0, 0, 5, 5), true);
  from->setEnabled(false, false);
  QVSprite* withEvents = QVSprite::create();
  QVSprite* withoutEvents = QVSprite::create();
  // The last argument decides whether the handlers come along; position, rotation, tag, enabled
  // flag and custom touch rectangle are copied either way.
  QVBase::copyProperties(from, withEvents, true);
  QVBase::copyProperties(from, withoutEvents, false);
  for (QVSprite* to : {withEvents, withoutEvents}) {
    EXPECT_EQ(to->getPosition(), (Vec2{120, 80}));
    EXPECT_EQ(to->getRotation(), 15);
    EXPECT_EQ(to->getUserTag(), 7.5f);
    EXPECT_FALSE(to->isEnabled());
    EXPECT_EQ(to->getCustomizeTouchRect(), engine::Rect(0, 0, 5, 5));
  }
  EXPECT_TRUE(withEvents->clickAble);
  EXPECT_EQ(withEvents->touchPriority, -10);
  EXPECT_TRUE(withEvents->hasHandler(QVBase::kClick));
  // clickAble belongs to the events, not to the look: without the handlers it stays off.
  EXPECT_FALSE(withoutEvents->clickAble);
  EXPECT_FALSE(withoutEvents->hasHandler(QVBase::kClick));
}

// --- Class-wide ---

TEST(QVBaseClassTest, ConvertAndInstanceTypes) {
  // There is no fixture in this test, so it keeps a stage of its own alive while it makes nodes.
  engine::Stage stage;
  QVSprite* sprite = QVSprite::create();
  QVLayer* layer = QVLayer::create();
  engine::Node* plain = engine::Node::create();
  // Compared with the compiler's own conversion, because a base class part may lie at another
  // address than the node it belongs to.
  EXPECT_EQ(QVBase::convertToQVBase(sprite), static_cast<QVBase*>(sprite));
  EXPECT_EQ(QVBase::convertToQVBase(layer), static_cast<QVBase*>(layer));
  EXPECT_EQ(QVBase::convertToQVBase(plain), nullptr);
  EXPECT_EQ(QVBase::convertToQVBase(nullptr), nullptr);
  // Sprites answer 1 and layers 2; a plain node and null both answer -1, so callers need no
  // separate null check.
  EXPECT_EQ(QVBase::nodeQVInstanceType(sprite), 1);
  EXPECT_EQ(QVBase::nodeQVInstanceType(layer), 2);
  EXPECT_EQ(QVBase::nodeQVInstanceType(plain), -1);
  EXPECT_EQ(QVBase::nodeQVInstanceType(nullptr), -1);
}

}  // namespace
