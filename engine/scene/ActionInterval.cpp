/*
 * Keeps the clock of timed actions: step adds up elapsed time and turns it into the progress that
 * update receives.
 */
#include "engine/scene/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
  setDuration(std::max(0.0f, seconds));
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ >= getDuration() - kTimeEpsilon; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  update(static_cast<float>(progress()));
}

double ActionInterval::progress() const {
  // Tested first because a duration of 0 is done at once and must not reach the division. With
  // duration 2, elapsed 0.5 gives 0.25.
  if (isDone()) return 1;
  return std::clamp(elapsed_ / getDuration(), 0.0, 1.0);
}

DelayTime* DelayTime::create(float seconds) { return createAutoreleased<DelayTime>(seconds); }

DelayTime* DelayTime::clone() const { return copyTag(create(getDuration()), *this); }

}  // namespace engine
