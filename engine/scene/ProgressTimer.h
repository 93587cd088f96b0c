#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class ProgressTimerType {
  Radial,  // a sweep around the midpoint, clockwise from twelve o'clock
  Bar,     // a rectangle that grows from the midpoint
};

// Shows part of a sprite's picture by a percentage (0 to 100). The timer takes the sprite's
// content size; the sprite itself is not a child and is never drawn on its own.
//
// Bar kind: along each axis with a change rate of 1 the shown part grows with the percentage,
// with a rate of 0 it is always whole. It grows around the midpoint (in fractions of the content
// size) and is kept inside the picture, so a midpoint of (0, 0) with rate (1, 0) fills from the
// left edge and (1, 0) from the right.
class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(ProgressTimerType type) { type_ = type; }
  ProgressTimerType getType() const { return type_; }
  void setPercentage(float percentage);  // clamped to [0, 100]
  float getPercentage() const { return percentage_; }
  void setMidpoint(Vec2 midpoint);       // each coordinate clamped to [0, 1]
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return barChangeRate_; }
  void setReverseProgress(bool reverse) { reverse_ = reverse; }  // radial: counter-clockwise
  bool isReverseProgress() const { return reverse_; }

  void setColor(const Color3B& color) override;  // the sprite's
  const Color3B& getColor() const override;
  void setOpacity(std::uint8_t opacity) override;
  std::uint8_t getOpacity() const override;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  static constexpr int kMaxPoints = 8;  // the centre, the start, four corners, the end
  // A point of the picture in fractions of its rectangle, with position and texture coordinates.
  Vec2 quadFraction(Vec2 fraction) const;
  Vertex pointAt(Vec2 contentFraction, const AffineTransform& nodeToWorld) const;
  int barPoints(std::array<Vec2, kMaxPoints>& points) const;
  int radialPoints(std::array<Vec2, kMaxPoints>& points) const;

  RefPtr<Sprite> sprite_;
  ProgressTimerType type_ = ProgressTimerType::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
