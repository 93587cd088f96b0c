/*
 * Reshapes the progress of an interval action: the wrapper keeps the clock and hands the eased
 * value straight to the inner action's update, so the inner action's own step and elapsed time
 * play no part.
 */
#include "engine/scene/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  initWithDuration(inner_->getDuration());
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) {
  // Values at the ends bypass the curve, so a curve that misses 0 or 1 slightly through rounding
  // cannot leave the inner action short of its end.
  if (progress <= 0 || progress >= 1) {
    inner_->update(progress <= 0 ? 0 : 1);
  } else {
    inner_->update(ease(progress));
  }
}

EaseBezierAction* EaseBezierAction::create(ActionInterval* inner, float a, float b, float c, float d) {
  return createAutoreleased<EaseBezierAction>(inner, a, b, c, d);
}

bool EaseBezierAction::init(ActionInterval* inner, float a, float b, float c, float d) {
  a_ = a;
  b_ = b;
  c_ = c;
  d_ = d;
  return ActionEase::init(inner);
}

void EaseBezierAction::update(float progress) { inner_->update(ease(progress)); }

float EaseBezierAction::ease(float t) const { return easing::cubicBezier(t, a_, b_, c_, d_); }

EaseBezierAction* EaseBezierAction::clone() const {
  return copyTag(create(inner_->clone(), a_, b_, c_, d_), *this);
}

}  // namespace engine
