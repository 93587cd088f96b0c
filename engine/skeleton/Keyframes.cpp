/*
 * Finds the key in force at a time and the eased progress towards the next one.
 */
#include "engine/skeleton/Keyframes.h"

#include <algorithm>

namespace engine::skeleton {

int Keyframes::frameAt(float time) const {
  // Written as a negated >= so that a NaN time also gives -1.
  if (times_.empty() || !(time >= times_.front())) return -1;
  if (time >= times_.back()) return count() - 1;
  const auto after = std::upper_bound(times_.begin(), times_.end(), time);
  return static_cast<int>(after - times_.begin()) - 1;
}

float Keyframes::easedFraction(int frame, float time) const {
  const float start = times_[frame], span = times_[frame + 1] - start;
  const float t = span > 0 ? (time - start) / span : 1.0f;
  return curves_[frame].apply(t);
}

}  // namespace engine::skeleton
