#pragma once

#include "engine/scene/ActionInterval.h"

// Waits a random time between min and max seconds (in steps of 0.1 ms), drawn when the action is
// made and again each time it starts, so a repeated sequence waits differently on every pass.
class QVActionDelayTimeRandom : public engine::ActionInterval {
 public:
  static QVActionDelayTimeRandom* create(float minSeconds, float maxSeconds) {
    return engine::createAutoreleased<QVActionDelayTimeRandom>(minSeconds, maxSeconds);
  }
  bool init(float minSeconds, float maxSeconds);
  QVActionDelayTimeRandom* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float) override {}

 private:
  float randomDuration() const;

  float minSeconds_ = 0;
  float maxSeconds_ = 0;
};
