#pragma once

#include "engine/scene/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage from its value at the start to a value. On a target that
// is not a progress timer it does nothing.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float seconds, float percentage);
  bool init(float seconds, float percentage);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  ProgressTo* clone() const override;

 protected:
  ProgressTimer* timer() const;
  float from_ = 0;
  float to_ = 0;
};

// Moves a progress timer's percentage from one value to another, whatever it was at the start.
class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage);
  bool init(float seconds, float fromPercentage, float toPercentage);
  void startWithTarget(Node* target) override;
  ProgressFromTo* clone() const override;

 private:
  float start_ = 0;
};

}  // namespace engine
