/*
 * Throttles repeated strokes by comparing the clock with the last accepted one.
 */
#include "tools/parts/StrokeLimiter.h"

#include "platform/QVUtils.h"

bool StrokeLimiter::pass() {
  std::int64_t now = QVUtils::millisecond();
  // A refused stroke leaves lastPass_ alone, so steady rubbing still passes once per interval.
  if (hasPassed_ && now - lastPass_ < interval_) return false;
  lastPass_ = now;
  hasPassed_ = true;
  return true;
}
