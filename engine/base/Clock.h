#pragma once

#include <cstdint>

namespace engine {

// The one source of time. The product reads the wall clock (milliseconds since 1970); tests
// install a virtual clock and move it by whole frames. Main thread only.
class Clock {
 public:
  static std::int64_t nowMilliseconds();
  static double nowSeconds() { return static_cast<double>(nowMicroseconds()) / 1e6; }
  static std::int64_t nowMicroseconds();

  // Virtual time: from here on `now` returns what the test sets, starting at `startMicroseconds`.
  static void useVirtualTime(std::int64_t startMicroseconds);
  static void useWallTime();
  static bool isVirtual();
  static void advanceMicroseconds(std::int64_t delta);
};

}  // namespace engine
