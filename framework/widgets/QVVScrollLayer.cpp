/*
 * Caps an item's scroll position, the extents through it, at the maximum position.
 */
#include "framework/widgets/QVVScrollLayer.h"

#include <algorithm>

float QVVScrollLayer::getItemScrollPosition(int index) const {
  return std::min(getMaxPosition(), extentsThrough(index));
}
