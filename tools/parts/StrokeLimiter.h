#pragma once

#include <cstdint>

// Lets a repeated stroke (a rub, a hit, a sound) count at most once per interval of the game
// clock: a stroke passes when the last one that passed is at least the interval ago. The first
// stroke always passes.
class StrokeLimiter {
 public:
  explicit StrokeLimiter(std::int64_t intervalMilliseconds) : interval_(intervalMilliseconds) {}

  bool pass();  // true when the stroke counts; the interval then starts again
  void reset() { hasPassed_ = false; }
  std::int64_t getInterval() const { return interval_; }

 private:
  std::int64_t interval_;
  std::int64_t lastPass_ = 0;
  bool hasPassed_ = false;
};
