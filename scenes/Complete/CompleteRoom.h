#pragma once

#include <cstdint>

// What the completion card reads from the treatment room that opens it.
class CompleteRoom {
 public:
  virtual ~CompleteRoom() = default;
  // The time the timed cure took, in milliseconds, once the clock has stopped.
  virtual std::int64_t getCureElapsedTime() const = 0;
  // What was left on the clock bar, 0 ... 100 (100 in the ordinary mode).
  virtual float getClockPercentage() const = 0;
};
