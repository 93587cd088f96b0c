// The clock, the random numbers and the tap throttle.

#include "platform/QVUtils.h"

#include <cstdlib>
#include <map>

#include "engine/base/Clock.h"

namespace {

std::map<std::string, std::int64_t>& lastClicks() {
  static std::map<std::string, std::int64_t> clicks;  // entries are never removed
  return clicks;
}

}  // namespace

std::int64_t QVUtils::millisecond() { return engine::Clock::nowMilliseconds(); }

void QVUtils::randomize() { srand48(static_cast<long>(engine::Clock::nowMilliseconds() / 1000)); }

long QVUtils::randomInt(long n) { return n == 0 ? 0 : lrand48() % n; }

bool QVUtils::canClick(const std::string& key, std::int64_t ms) {
  std::int64_t now = millisecond();
  auto [entry, isNew] = lastClicks().try_emplace(key, now);
  if (isNew) return true;
  // A clock set back before the last click must not lock the buttons until it catches up.
  if (now >= entry->second && now - entry->second <= ms) return false;
  entry->second = now;
  return true;
}
