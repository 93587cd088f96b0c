#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// What a particle emitter makes, as the particle property-list format describes it (see
// docs/formats/particles.md). Units: design units, seconds, degrees; every `...Variance` widens
// its value by a uniform random amount in [-variance, +variance].
struct ParticleConfig {
  enum class EmitterMode { Gravity = 0, Radius = 1 };
  static constexpr float kDurationInfinity = -1;
  static constexpr float kStartSizeEqualToEndSize = -1;

  int maxParticles = 0;
  float duration = kDurationInfinity;  // seconds of emission, -1 for ever
  EmitterMode mode = EmitterMode::Gravity;
  Vec2 sourcePositionVariance;  // particles are born this far around the emitter

  float angle = 0, angleVariance = 0;  // direction of motion (gravity) or start angle (radius)
  float life = 0, lifeVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  float endSize = 0, endSizeVariance = 0;  // kStartSizeEqualToEndSize keeps the start size
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};  // 0..1
  Color4F endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees

  // Gravity mode.
  Vec2 gravity;  // units per second squared
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

  // Radius mode: particles circle the emitter from the start to the end radius.
  float startRadius = 0, startRadiusVariance = 0;  // "maxRadius"
  float endRadius = 0, endRadiusVariance = 0;      // "minRadius"
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees per second

  BlendFunc blend = BlendFunc::additive();  // as the file gives it, for straight-alpha pictures
  std::string textureFileName;

  // Particles born per second: enough to keep the pool full over one lifetime.
  float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0; }
};

}  // namespace engine
