/*
 * Drives a director on a virtual clock, one whole frame at a time. Construction ends leftover
 * scenes, seeds the particles, starts the runtime and sizes the view. After that each frame moves
 * the clock first and then runs the main loop once, while settling runs the loop with the clock
 * left alone.
 */
#include "engine/testing/Stage.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/View.h"

namespace engine {

Stage::Stage() : Stage(Options{}) {}

Stage::Stage(const Options& options) : options_(options) {
  Runtime::end(Runtime::kScenes);
  ParticleEmitter::seed(kParticleSeed);  // a test's particles do not depend on the tests before it
  Runtime::Start start;
  start.virtualTimeFrom = options.startMicroseconds;
  Director* director = Runtime::start(start);
  director->getView()->setFrameSize(options.frameSize);
  director->getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
  director->setAnimationInterval(1.0 / kFramesPerSecond);
  director->startAnimation();
}

Stage::~Stage() { Runtime::end(Runtime::kScenes | Runtime::kClock); }

Director& Stage::director() const { return *Director::getInstance(); }

void Stage::setFrameRenderer(FrameRenderer* renderer) { director().setFrameRenderer(renderer); }

void Stage::run(Scene* scene) {
  // A next scene counts as well as a running one; runWithScene is kept for a director that has
  // neither.
  if (director().getRunningScene() || director().getNextScene()) {
    director().replaceScene(scene);
  } else {
    director().runWithScene(scene);
  }
  settle();
}

void Stage::settle() { director().mainLoop(); }

void Stage::frames(int count) {
  if (count > 0) advanceToFrame(frame_ + count);
}

void Stage::advanceToFrame(std::int64_t frame) {
  while (frame_ < frame) {
    ++frame_;
    // Each target is computed from the start time, so rounding errors do not add up: frames 1, 2
    // and 3 land 16667, 33333 and 50000 microseconds after it.
    std::int64_t at = options_.startMicroseconds + std::llround(frame_ * 1e6 / kFramesPerSecond);
    Clock::advanceMicroseconds(at - Clock::nowMicroseconds());
    director().mainLoop();
  }
}

double Stage::elapsedSeconds() const {
  return static_cast<double>(Clock::nowMicroseconds() - options_.startMicroseconds) / 1e6;
}

}  // namespace engine
