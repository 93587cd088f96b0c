#pragma once

#include <functional>

#include "ShellOverlay.h"

namespace mibbo::desktop {

// The two questions before the game starts again from day 1. "Yes" to the first asks the second,
// with the two answers swapped, so the same spot tapped twice never says yes twice; "yes" to the
// second runs `confirmed`. "No", a tap beside the card or the question being taken away does
// nothing.
class StartOverQuestion : public ShellOverlay {
 public:
  using Confirmed = std::function<void()>;
  enum Step { kFirst = 1, kSecond = 2 };

  static StartOverQuestion* create(Step step, Confirmed confirmed);
  bool init(Step step, Confirmed confirmed);

  Step step() const { return step_; }
  engine::Vec2 yesPoint() const;
  engine::Vec2 noPoint() const;

 private:
  void sayYes();
  engine::Vec2 yesPlace() const;
  engine::Vec2 noPlace() const;

  Step step_ = kFirst;
  Confirmed confirmed_;
};

}  // namespace mibbo::desktop
