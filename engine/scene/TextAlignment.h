#pragma once

namespace engine {

// The classic alignment codes of labels: horizontal 0 left, 1 centre, 2 right; vertical 0 top,
// 1 centre, 2 bottom.
enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// How far a line (or block) of `used` length moves into a space of `available` length.
constexpr float alignmentOffset(int code, float available, float used) {
  return code == 1 ? (available - used) / 2 : code == 2 ? available - used : 0.0f;
}
constexpr float alignmentOffset(TextHAlignment a, float available, float used) {
  return alignmentOffset(static_cast<int>(a), available, used);
}
constexpr float alignmentOffset(TextVAlignment a, float available, float used) {
  return alignmentOffset(static_cast<int>(a), available, used);
}

}  // namespace engine
