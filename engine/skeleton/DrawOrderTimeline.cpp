/*
 * Rewrites the skeleton's draw order from the key in force at a time. Keys are stepped and alpha
 * is ignored, since an order can't be blended.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
  keys_.add(time, Curve::stepped());
  orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float /*alpha*/) const {
  const int frame = keys_.frameAt(time);
  if (frame < 0) return;
  auto& drawOrder = skeleton.drawOrder();
  auto& slots = skeleton.slots();
  const auto& order = orders_[frame];
  for (std::size_t i = 0; i < drawOrder.size(); ++i) {
    // With order {2, 0, 1}, slot 2 is drawn first; a non-empty order needs an entry for every
    // position.
    drawOrder[i] = &slots[order.empty() ? i : static_cast<std::size_t>(order[i])];
  }
}

}  // namespace engine::skeleton
