/*
 * Serves time either from the system clock or from a counter the caller sets and advances; one
 * flag picks the source on each read, and every unit derives from the microsecond reading.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> virtualTime{false};
std::atomic<std::int64_t> virtualNow{0};
}  // namespace

std::int64_t Clock::nowMicroseconds() {
  if (virtualTime.load(std::memory_order_relaxed)) return virtualNow.load(std::memory_order_relaxed);
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::nowMilliseconds() { return nowMicroseconds() / 1000; }

void Clock::useVirtualTime(std::int64_t startMicroseconds) {
  // The counter is stored before the flag, so virtual reads begin at the start value.
  virtualNow = startMicroseconds;
  virtualTime = true;
}

void Clock::useWallTime() { virtualTime = false; }

bool Clock::isVirtual() { return virtualTime; }

void Clock::advanceMicroseconds(std::int64_t delta) { virtualNow += delta; }

}  // namespace engine
