/*
 * Runs an inner action over the same duration but passes it a reshaped progress.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) {
  // Both ends bypass ease(), so the inner action starts and lands exactly, whatever the curve
  // yields there.
  if (progress <= 0 || progress >= 1) {
    inner_->update(progress <= 0 ? 0 : 1);
  } else {
    inner_->update(ease(progress));
  }
}

}  // namespace engine
