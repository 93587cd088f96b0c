#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ActionInterval.h"

namespace engine {

// Moves the target by an offset from where it is when the action starts.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float seconds, Vec2 delta);
  bool init(float seconds, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  MoveBy* clone() const override;

 protected:
  Vec2 start_;
  Vec2 end_;

 private:
  Vec2 delta_;
};

// Moves the target to a position.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float seconds, Vec2 position);
  bool init(float seconds, Vec2 position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;

 private:
  Vec2 position_;
};

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
  static ScaleTo* create(float seconds, float scaleX, float scaleY);
  bool init(float seconds, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  ScaleTo* clone() const override;

 protected:
  float factorX_ = 1, factorY_ = 1;  // the end scale (ScaleTo) or the multiplier (ScaleBy)
  Vec2 start_;
  Vec2 end_;
};

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float seconds, float scale) { return create(seconds, scale, scale); }
  static ScaleBy* create(float seconds, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
};

// Rotates the target to an angle in degrees the short way round: the start angle is first
// brought into (-360, 360) and the turn into [-180, 180], so the end rotation may differ from
// the requested angle by a multiple of 360.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float seconds, float degrees);
  bool init(float seconds, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  RotateTo* clone() const override;

 private:
  float angle_ = 0;
  float start_ = 0;
  float end_ = 0;
};

// Rotates the target by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float seconds, float degrees);
  bool init(float seconds, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  RotateBy* clone() const override;

 private:
  float delta_ = 0;
  float start_ = 0;
  float end_ = 0;
};

// Moves the target by an offset in `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float seconds, Vec2 delta, float height, unsigned jumps);
  bool init(float seconds, Vec2 delta, float height, unsigned jumps);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  JumpBy* clone() const override;

 protected:
  Vec2 start_;
  Vec2 end_;
  Vec2 delta_;
  float height_ = 0;
  unsigned jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float seconds, Vec2 position, float height, unsigned jumps);
  bool init(float seconds, Vec2 position, float height, unsigned jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;

 private:
  Vec2 position_;
};

// A cubic Bézier path from the start position through two control points to an end point.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint1;
  Vec2 controlPoint2;
};

// The configuration is relative to the target's position at the start.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float seconds, const BezierConfig& config);
  bool init(float seconds, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  BezierBy* clone() const override;

 protected:
  BezierConfig config_;
  BezierConfig relative_;  // the path of this run, relative to start_
  Vec2 start_;
  Vec2 end_;  // exactly where the path ends
};

// The configuration is in the parent's space.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float seconds, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  BezierTo* clone() const override;
};

}  // namespace engine
