/*
 * Animates a node's opacity, colour and visibility. Starting an action records the node's present
 * state, and each update computes an absolute value from the progress, so uneven frames add up no
 * error and outside changes to the same property are overwritten. An update therefore needs a
 * start before it. Clones carry the parameters and tag but not the recorded state.
 */
#include "engine/scene/ActionAppearance.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Eased progress can overshoot, and converting an out-of-range float straight to a byte is
// undefined. A fade from 0 to 255 at progress 1.1 gives about 280, stored as 255.
std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

// ---- fade ----

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
  return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, std::uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float progress) { getTarget()->setOpacity(toByte(lerp(from_, to_, progress))); }

FadeTo* FadeTo::clone() const { return copyTag(create(getDuration(), toByte(to_)), *this); }

FadeIn* FadeIn::create(float seconds) { return createAutoreleased<FadeIn>(seconds); }

// The base call reads the node's current opacity into from_, so the 0 must be set after it.
void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  from_ = 0;
}

FadeIn* FadeIn::clone() const { return copyTag(create(getDuration()), *this); }

FadeOut* FadeOut::create(float seconds) { return createAutoreleased<FadeOut>(seconds); }

void FadeOut::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  from_ = 255;
}

FadeOut* FadeOut::clone() const { return copyTag(create(getDuration()), *this); }

// ---- tint ----

TintTo* TintTo::create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return createAutoreleased<TintTo>(seconds, Color3B{red, green, blue});
}

bool TintTo::init(float seconds, Color3B color) {
  to_ = color;
  return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  getTarget()->setColor({toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)),
                         toByte(lerp(from_.b, to_.b, t))});
}

TintTo* TintTo::clone() const { return copyTag(create(getDuration(), to_.r, to_.g, to_.b), *this); }

TintBy* TintBy::create(float seconds, std::int16_t red, std::int16_t green, std::int16_t blue) {
  return createAutoreleased<TintBy>(seconds, red, green, blue);
}

bool TintBy::init(float seconds, std::int16_t red, std::int16_t green, std::int16_t blue) {
  delta_[0] = red;
  delta_[1] = green;
  delta_[2] = blue;
  return initWithDuration(seconds);
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintBy::update(float t) {
  // The goal stays unclamped and only the result is limited: from 200 with delta 100, t = 0.5
  // gives 250 and t = 0.6 already 255.
  auto channel = [t](std::uint8_t from, std::int16_t delta) {
    return toByte(lerp(from, static_cast<float>(from + delta), t));
  };
  getTarget()->setColor({channel(from_.r, delta_[0]), channel(from_.g, delta_[1]),
                         channel(from_.b, delta_[2])});
}

TintBy* TintBy::clone() const {
  return copyTag(create(getDuration(), delta_[0], delta_[1], delta_[2]), *this);
}

// ---- blink ----

Blink* Blink::create(float seconds, unsigned times) { return createAutoreleased<Blink>(seconds, times); }

bool Blink::init(float seconds, unsigned times) {
  // `update` divides by times_, so 0 becomes one blink.
  times_ = std::max(1u, times);
  return initWithDuration(seconds);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  wasVisible_ = target->isVisible();
}

void Blink::stop() {
  // Must come before the base stop, since the target is null while an action is not running; the
  // check covers a stop in that state.
  if (getTarget()) getTarget()->setVisible(wasVisible_);
  ActionInterval::stop();
}

// Each of the `times` slices is hidden in its first half and shown in its second.
void Blink::update(float progress) {
  // At progress 1 the remainder is about 0, which would leave the node hidden.
  if (progress >= 1) {
    getTarget()->setVisible(wasVisible_);
    return;
  }
  // With two blinks a slice is 0.5: progress 0.6 leaves 0.1, below 0.25, so hidden; 0.8 leaves
  // 0.3, so shown.
  float slice = 1.0f / static_cast<float>(times_);
  getTarget()->setVisible(std::fmod(progress, slice) > slice / 2);
}

Blink* Blink::clone() const { return copyTag(create(getDuration(), times_), *this); }

}  // namespace engine
