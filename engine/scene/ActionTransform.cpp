/*
 * Changes a node's position, scale or rotation over time by blending between two states fixed when
 * the action starts. The init methods store only the configuration; startWithTarget reads the node
 * and derives the start and end, so it must run before update writes the blend to the target.
 * Apart from rotation, one variant of each pair inherits the other's update and replaces the end
 * after the base class has started. Clones are built from the configuration, not from a run's
 * state.
 */
#include "engine/scene/ActionTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---- move ----

MoveBy* MoveBy::create(float seconds, Vec2 delta) { return createAutoreleased<MoveBy>(seconds, delta); }

bool MoveBy::init(float seconds, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + delta_;
}

void MoveBy::update(float progress) { getTarget()->setPosition(lerp(start_, end_, progress)); }

MoveBy* MoveBy::clone() const { return copyTag(create(getDuration(), delta_), *this); }

MoveTo* MoveTo::create(float seconds, Vec2 position) {
  return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, Vec2 position) {
  position_ = position;
  return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Replaces the end that the base call derived from delta_, which MoveTo::init never sets.
  end_ = position_;
}

MoveTo* MoveTo::clone() const { return copyTag(create(getDuration(), position_), *this); }

// ---- scale ----

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
  factorX_ = scaleX;
  factorY_ = scaleY;
  return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = {target->getScaleX(), target->getScaleY()};
  end_ = {factorX_, factorY_};
}

void ScaleTo::update(float progress) {
  Vec2 scale = lerp(start_, end_, progress);
  getTarget()->setScaleX(scale.x);
  getTarget()->setScaleY(scale.y);
}

ScaleTo* ScaleTo::clone() const { return copyTag(create(getDuration(), factorX_, factorY_), *this); }

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
  return createAutoreleased<ScaleBy>(seconds, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start_ read by the base call: a node at scale 2 with factor 1.5 ends at 3.
  end_ = {start_.x * factorX_, start_.y * factorY_};
}

ScaleBy* ScaleBy::clone() const { return copyTag(create(getDuration(), factorX_, factorY_), *this); }

// ---- rotate ----

RotateTo* RotateTo::create(float seconds, float degrees) {
  return createAutoreleased<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees) {
  angle_ = degrees;
  return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // fmod keeps the sign, so 725 becomes 5 and -350 stays -350.
  start_ = std::fmod(target->getRotation(), 360.0f);
  float turn = angle_ - start_;
  // From 350 to 10 the turn of -340 becomes 20 and the end 370, which looks the same as 10. An
  // exact half turn is left as it is, so 0 to 180 turns by 180 and 180 to 0 by -180.
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  end_ = start_ + turn;
}

void RotateTo::update(float progress) { getTarget()->setRotation(lerp(start_, end_, progress)); }

RotateTo* RotateTo::clone() const { return copyTag(create(getDuration(), angle_), *this); }

RotateBy* RotateBy::create(float seconds, float degrees) {
  return createAutoreleased<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, float degrees) {
  delta_ = degrees;
  return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Not reduced as in RotateTo, so a delta of 720 makes two full turns.
  end_ = start_ + delta_;
}

void RotateBy::update(float progress) { getTarget()->setRotation(lerp(start_, end_, progress)); }

RotateBy* RotateBy::clone() const { return copyTag(create(getDuration(), delta_), *this); }

// ---- jump ----

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, unsigned jumps) {
  return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

bool JumpBy::init(float seconds, Vec2 delta, float height, unsigned jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(seconds);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + delta_;
}

// Each hop is a parabola over one jumps-th of the time, on top of the straight line.
void JumpBy::update(float progress) {
  // The fraction of the current hop: with 2 jumps, progress 0.25 gives 0.5, the top of the first
  // hop. At progress 1 it wraps to 0, so the node lands on the line's end; with 0 jumps it stays 0
  // and the path is the plain line.
  float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
  Vec2 line = lerp(start_, end_, progress);
  // The factor 4 makes the parabola reach 1 in the middle of a hop, so height_ is the peak above
  // the line.
  getTarget()->setPosition(line.x, line.y + height_ * 4 * hop * (1 - hop));
}

JumpBy* JumpBy::clone() const { return copyTag(create(getDuration(), delta_, height_, jumps_), *this); }

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, unsigned jumps) {
  return createAutoreleased<JumpTo>(seconds, position, height, jumps);
}

bool JumpTo::init(float seconds, Vec2 position, float height, unsigned jumps) {
  position_ = position;
  return JumpBy::init(seconds, {}, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = position_ - start_;
  end_ = position_;
}

JumpTo* JumpTo::clone() const {
  return copyTag(create(getDuration(), position_, height_, jumps_), *this);
}

// ---- Bézier ----

namespace {
float bezier(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
  return createAutoreleased<BezierBy>(seconds, config);
}

bool BezierBy::init(float seconds, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(seconds);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // A copy, so that BezierTo can convert relative_ for its run while config_ stays as given for
  // clones and later starts.
  relative_ = config_;
  end_ = start_ + config_.endPosition;
}

void BezierBy::update(float progress) {
  const BezierConfig& c = relative_;
  // The end is written directly, so rounding in the polynomial cannot leave the node beside it,
  // and a progress above 1 does not run past it.
  if (progress >= 1) {
    getTarget()->setPosition(end_);
    return;
  }
  float x = bezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, progress);
  float y = bezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, progress);
  getTarget()->setPosition(start_ + Vec2{x, y});
}

BezierBy* BezierBy::clone() const { return copyTag(create(getDuration(), config_), *this); }

BezierTo* BezierTo::create(float seconds, const BezierConfig& config) {
  return createAutoreleased<BezierTo>(seconds, config);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  // The order follows BezierConfig's fields, end position first. With a start of (10, 10), an end
  // of (30, 40) becomes (20, 30).
  relative_ = {config_.endPosition - start_, config_.controlPoint1 - start_,
               config_.controlPoint2 - start_};
  end_ = config_.endPosition;
}

BezierTo* BezierTo::clone() const { return copyTag(create(getDuration(), config_), *this); }

}  // namespace engine
