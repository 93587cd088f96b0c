/*
 * A wait whose length is drawn again before each start reaches the base class.
 */
#include "framework/QVActionDelayTimeRandom.h"

#include "platform/QVUtils.h"

bool QVActionDelayTimeRandom::init(float minSeconds, float maxSeconds) {
  minSeconds_ = minSeconds;
  maxSeconds_ = maxSeconds;
  return initWithDuration(randomDuration());
}

QVActionDelayTimeRandom* QVActionDelayTimeRandom::clone() const {
  return copyTag(create(minSeconds_, maxSeconds_), *this);
}

void QVActionDelayTimeRandom::startWithTarget(engine::Node* target) {
  setDuration(randomDuration());
  engine::ActionInterval::startWithTarget(target);
}

float QVActionDelayTimeRandom::randomDuration() const {
  // The range is counted in steps of 1/10000 s: 1 to 3 seconds gives a bound of 20000.
  long bound = static_cast<long>((maxSeconds_ - minSeconds_) * 10000);
  return minSeconds_ + static_cast<float>(QVUtils::randomInt(bound)) / 10000;
}
