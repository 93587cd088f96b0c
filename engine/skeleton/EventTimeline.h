#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SetupData.h"

namespace engine::skeleton {

// Events keyed at times of an animation.
class EventTimeline {
 public:
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  // Keys must be added in ascending time.
  void addKey(float time, const EventData& data, int intValue, float floatValue, std::string text);
  // Appends the events keyed in (from, to]; a key at 0 fires when from < 0.
  void collect(float from, float to, std::vector<Event>& out) const;

 private:
  struct Key {
    float time;
    const EventData* data;
    int intValue;
    float floatValue;
    std::string stringValue;
  };
  std::vector<Key> keys_;
};

}  // namespace engine::skeleton
