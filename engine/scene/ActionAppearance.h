#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/scene/ActionInterval.h"

namespace engine {

// Fades the target's opacity from its value at the start to a value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float seconds, std::uint8_t opacity);
  bool init(float seconds, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  FadeTo* clone() const override;

 protected:
  float from_ = 255;
  float to_ = 255;
};

// Fades from fully transparent to opaque, whatever the opacity was at the start.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float seconds);
  bool init(float seconds) { return FadeTo::init(seconds, 255); }
  void startWithTarget(Node* target) override;
  FadeIn* clone() const override;
};

// Fades from opaque to fully transparent, whatever the opacity was at the start.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float seconds);
  bool init(float seconds) { return FadeTo::init(seconds, 0); }
  void startWithTarget(Node* target) override;
  FadeOut* clone() const override;
};

// Tints the target's colour to a colour.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  bool init(float seconds, Color3B color);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  TintTo* clone() const override;

 protected:
  Color3B from_;
  Color3B to_;
};

// Tints the target's colour by signed amounts per channel; the result is kept within 0-255.
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float seconds, std::int16_t red, std::int16_t green, std::int16_t blue);
  bool init(float seconds, std::int16_t red, std::int16_t green, std::int16_t blue);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  TintBy* clone() const override;

 private:
  std::int16_t delta_[3] = {0, 0, 0};
  Color3B from_;
};

// Turns the target's visibility off and on `times` times; when it stops, the visibility it had
// at the start is restored.
class Blink : public ActionInterval {
 public:
  static Blink* create(float seconds, unsigned times);
  bool init(float seconds, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  Blink* clone() const override;

 private:
  unsigned times_ = 1;
  bool wasVisible_ = true;
};

}  // namespace engine
