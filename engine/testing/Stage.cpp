/*
 * Drives a fresh director through whole frames on a virtual clock and feeds it touches and keys.
 * Calls that take time end in advanceToFrame, which moves the clock and then runs the main loop
 * once per frame; settle runs the loop without moving the clock. The touch calls record where each
 * finger is, so that a finger can later be lifted or cancelled by its id alone.
 */
#include "engine/testing/Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"
#include "engine/nodes/ParticleEmitter.h"

namespace engine {

Stage::Stage() : Stage(Options{}) {}

Stage::Stage(const Options& options) : options_(options) {
  Director::destroyInstance();
  AutoreleasePool::current().drain();
  Clock::useVirtualTime(options.startMicroseconds);
  ParticleEmitter::seed(kParticleSeed);  // a test's particles do not depend on the tests before it
  Director* director = Director::getInstance();
  director->getView()->setFrameSize(options.frameSize);
  director->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
  director->setAnimationInterval(1.0 / kFramesPerSecond);
  director->startAnimation();
}

Stage::~Stage() {
  Director::destroyInstance();
  AutoreleasePool::current().drain();
  Clock::useWallTime();
}

Director& Stage::director() const { return *Director::getInstance(); }

void Stage::setFrameRenderer(FrameRenderer* renderer) { director().setFrameRenderer(renderer); }

void Stage::run(Scene* scene) {
  // A scene that is set but has not entered yet counts as well.
  if (director().getRunningScene() || director().getNextScene()) {
    director().replaceScene(scene);
  } else {
    director().runWithScene(scene);
  }
  settle();
}

void Stage::settle() { director().mainLoop(); }

int Stage::advance(double seconds) {
  // 0.02 s is 1.2 frames, so one frame runs; less than half a frame runs none.
  auto count = static_cast<int>(std::llround(seconds * kFramesPerSecond));
  frames(count);
  return count;
}

void Stage::frames(int count) {
  if (count > 0) advanceToFrame(frame_ + count);
}

void Stage::advanceToFrame(std::int64_t frame) {
  while (frame_ < frame) {
    ++frame_;
    // Worked out from the start, not added up, so rounding never builds up: frames 1, 2 and 3 are
    // at 16667, 33333 and 50000 microseconds.
    std::int64_t at = options_.startMicroseconds + std::llround(frame_ * 1e6 / kFramesPerSecond);
    Clock::advanceMicroseconds(at - Clock::nowMicroseconds());
    director().mainLoop();
  }
}

double Stage::elapsedSeconds() const {
  return static_cast<double>(Clock::nowMicroseconds() - options_.startMicroseconds) / 1e6;
}

void Stage::press(Vec2 point, int id) {
  fingers_[id] = point;
  director().getTouchDispatcher()->touchesBegan({{id, point}});
}

void Stage::move(Vec2 point, int id) {
  fingers_[id] = point;
  director().getTouchDispatcher()->touchesMoved({{id, point}});
}

void Stage::release(Vec2 point, int id) {
  fingers_.erase(id);
  director().getTouchDispatcher()->touchesEnded({{id, point}});
}

void Stage::release(int id) {
  auto finger = fingers_.find(id);
  if (finger != fingers_.end()) release(finger->second, id);
}

void Stage::cancel(int id) {
  auto finger = fingers_.find(id);
  if (finger == fingers_.end()) return;
  // Copied first, because erasing the entry invalidates the iterator.
  Vec2 point = finger->second;
  fingers_.erase(finger);
  director().getTouchDispatcher()->touchesCancelled({{id, point}});
}

void Stage::tap(Vec2 point, double holdSeconds, int id) {
  press(point, id);
  advance(holdSeconds);
  release(point, id);
}

void Stage::drag(Vec2 from, Vec2 to, double seconds, int steps, int id) {
  press(from, id);
  steps = std::max(steps, 1);
  std::int64_t startFrame = frame_;
  double totalFrames = seconds * kFramesPerSecond;
  for (int i = 1; i <= steps; ++i) {
    // Each step aims at a frame counted from the start of the drag. Six frames in four steps are
    // reached at frames 2, 3, 5 and 6.
    advanceToFrame(startFrame + std::llround(totalFrames * i / steps));
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * t, id);
  }
  release(to, id);
}

void Stage::back() { director().keyBackClicked(); }

void Stage::menu() { director().keyMenuClicked(); }

}  // namespace engine
