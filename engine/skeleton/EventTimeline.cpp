/*
 * Stores timed events and reports those a time step passes over.
 */
#include "engine/skeleton/EventTimeline.h"

namespace engine::skeleton {

void EventTimeline::addKey(float time, const EventData& data, int intValue, float floatValue,
                           std::string text) {
  keys_.push_back({time, &data, intValue, floatValue, std::move(text)});
}

void EventTimeline::collect(float from, float to, std::vector<Event>& out) const {
  for (const Key& key : keys_) {
    // Ascending times let the scan stop here.
    if (key.time > to) break;
    if (key.time > from) {
      // The event points at the key's own string, so adding keys later may invalidate it.
      out.push_back({key.data, key.time, key.intValue, key.floatValue, &key.stringValue});
    }
  }
}

}  // namespace engine::skeleton
