/*
 * Reads the start percentage when a run begins and writes an interpolated value on each update,
 * while the configured values stay untouched for clones and further runs.
 */
#include "engine/scene/ActionProgress.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float seconds, float percentage) {
  return createAutoreleased<ProgressTo>(seconds, percentage);
}

bool ProgressTo::init(float seconds, float percentage) {
  to_ = percentage;
  return initWithDuration(seconds);
}

ProgressTimer* ProgressTo::timer() const { return dynamic_cast<ProgressTimer*>(getTarget()); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (ProgressTimer* t = timer()) from_ = t->getPercentage();
}

void ProgressTo::update(float progress) {
  // From 20 to 80, a progress of 0.25 sets 35.
  if (ProgressTimer* t = timer()) t->setPercentage(lerp(from_, to_, progress));
}

ProgressTo* ProgressTo::clone() const { return copyTag(create(getDuration(), to_), *this); }

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage) {
  return createAutoreleased<ProgressFromTo>(seconds, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float seconds, float fromPercentage, float toPercentage) {
  start_ = fromPercentage;
  return ProgressTo::init(seconds, toPercentage);
}

void ProgressFromTo::startWithTarget(Node* target) {
  ProgressTo::startWithTarget(target);
  // Must follow the base call, which has just put the timer's current percentage into from_.
  // start_ keeps the configured value because from_ is rewritten at each start.
  from_ = start_;
}

ProgressFromTo* ProgressFromTo::clone() const {
  return copyTag(create(getDuration(), start_, to_), *this);
}

}  // namespace engine
