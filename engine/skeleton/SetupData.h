#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine::skeleton {

// How a bone takes its parent's transform. Position always follows the parent.
enum class TransformMode { Normal, NoRotation, NoScale, OnlyTranslation };

enum class BlendMode { Normal, Additive, Multiply, Screen };

// Setup pose of one bone. Angles in degrees (counter-clockwise), lengths in skeleton units.
struct BoneData {
  std::string name;
  int index = 0;
  int parentIndex = -1;  // always lower than index: parents come first
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
  std::string name;
  int index = 0;
  int boneIndex = 0;
  Color4F color;
  std::string attachmentName;  // empty: the slot shows nothing in the setup pose
  BlendMode blendMode = BlendMode::Normal;
};

// A named event with its default values; keys of an animation may override them.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// One firing of an event. The strings belong to the skeleton data, which outlives every event.
struct Event {
  const EventData* data = nullptr;
  float time = 0;  // seconds into the animation
  int intValue = 0;
  float floatValue = 0;
  const std::string* stringValue = nullptr;

  const std::string& name() const { return data->name; }
  const std::string& string() const { return *stringValue; }
};

}  // namespace engine::skeleton
