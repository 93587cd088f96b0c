#pragma once

#include <vector>

#include "engine/skeleton/Keyframes.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// The order in which slots are drawn; each key holds until the next.
class DrawOrderTimeline : public Timeline {
 public:
  float duration() const { return keys_.lastTime(); }
  // `order` lists every slot index once, back to front; empty means the setup order.
  void addFrame(float time, std::vector<int> order);
  void apply(Skeleton& skeleton, float time, float alpha) const override;

 private:
  Keyframes keys_;
  std::vector<std::vector<int>> orders_;
};

}  // namespace engine::skeleton
