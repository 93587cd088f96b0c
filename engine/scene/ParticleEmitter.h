#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

// One live particle. `position` is relative to `origin`, the emitter's place at the particle's
// birth in whatever frame its system keeps them (world, parent or emitter space).
struct Particle {
  Vec2 position;
  Vec2 origin;
  Color4F color, deltaColor;  // per second
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise
  float timeToLive = 0;                   // seconds
  // Gravity mode.
  Vec2 direction;  // velocity, units per second
  float radialAcceleration = 0, tangentialAcceleration = 0;
  // Radius mode.
  float angle = 0, degreesPerSecond = 0;  // radians and radians per second despite the name
  float radius = 0, deltaRadius = 0;
};

// The simulation of a particle system, without drawing: births at the emission rate while
// active, motion, and deaths. The pool never exceeds maxParticles. Random numbers come from one
// generator shared by all emitters, seeded from the engine clock (or by `seed` in tests).
class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleConfig& config);

  static void seed(std::uint32_t value);

  // Advances dt seconds; new particles get `origin` (the emitter's current place).
  void update(float dt, Vec2 origin);
  void stop();   // no more births; the living particles live on
  void reset();  // kills every particle and starts emitting again from time 0
  void setMaxParticles(int count);  // a smaller pool drops the particles beyond its size

  bool isActive() const { return active_; }
  bool isFull() const { return particles_.size() >= static_cast<std::size_t>(config_.maxParticles); }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  float elapsed() const { return elapsed_; }
  const ParticleConfig& config() const { return config_; }
  ParticleConfig& config() { return config_; }

 private:
  static std::mt19937& generator();
  static float random11();  // uniform in [-1, 1]
  void emit(float dt, Vec2 origin);
  Particle born(Vec2 origin) const;
  void initMotion(Particle& p) const;
  void move(Particle& p, float dt) const;

  ParticleConfig config_;
  std::vector<Particle> particles_;
  float emitCounter_ = 0;  // seconds of emission not yet turned into particles
  float elapsed_ = 0;
  bool active_ = true;
};

}  // namespace engine
