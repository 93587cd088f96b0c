/*
 * Derives an item's horizontal scroll position from the summed extents up to and including that
 * item.
 */
#include "framework/widgets/QVHScrollLayer.h"

#include <algorithm>

float QVHScrollLayer::getItemScrollPosition(int index) const {
  return -std::max(getMinPosition(), extentsThrough(index));
}
