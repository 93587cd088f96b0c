/*
 * Simulates a pool of particles: each update ages and moves the living ones, then adds new ones at
 * the configured rate while emission is active. A birth draws its random values once and turns
 * start and end values into changes per second, which move then applies. Positions are offsets
 * from the origin stored at birth. After stop the remaining particles live on; reset clears them
 * and starts emission again.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"

namespace engine {
namespace {

Color4F clamped(Color4F c) {
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

Color4F operator+(Color4F a, Color4F b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color4F operator-(Color4F a, Color4F b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color4F operator*(Color4F c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

}  // namespace

std::mt19937& ParticleEmitter::generator() {
  // One engine serves all emitters, so after seed the results repeat only if the emitters also
  // draw from it in the same order.
  static std::mt19937 engine(static_cast<std::uint32_t>(Clock::nowMicroseconds()));
  return engine;
}

void ParticleEmitter::seed(std::uint32_t value) { generator().seed(value); }

float ParticleEmitter::random11() {
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(generator());
}

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : config_(config) {
  config_.maxParticles = std::max(0, config_.maxParticles);
  particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::setMaxParticles(int count) {
  config_.maxParticles = std::max(0, count);
  // A lower limit drops the surplus from the back at once; a higher one is filled by later births.
  if (particles_.size() > static_cast<std::size_t>(config_.maxParticles)) particles_.resize(config_.maxParticles);
}

void ParticleEmitter::stop() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleEmitter::reset() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// The living age first; the newborns of this step start at age 0, so a long step cannot kill
// them before they are drawn once.
void ParticleEmitter::update(float dt, Vec2 origin) {
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      p = particles_.back();  // order does not matter; removal stays O(1)
      particles_.pop_back();
      // The index stays, because the particle moved into this slot has not aged yet.
      continue;
    }
    move(p, dt);
    ++i;
  }
  if (active_) emit(dt, origin);
}

// Births of this step, then the end of emission once the duration has passed.
void ParticleEmitter::emit(float dt, Vec2 origin) {
  const float rate = config_.emissionRate();
  if (rate > 0) {
    const float interval = 1 / rate;
    // Time is not saved up while the pool is full, so freed places do not cause a burst. With 100
    // particles and a life of 2 the rate is 50 and the interval 0.02: a step of 0.05 gives two
    // births and carries about 0.01 over.
    if (!isFull()) emitCounter_ += dt;
    while (!isFull() && emitCounter_ > interval) {
      particles_.push_back(born(origin));
      emitCounter_ -= interval;
    }
  }
  elapsed_ += dt;
  if (config_.duration != ParticleConfig::kDurationInfinity && elapsed_ >= config_.duration) stop();
}

Particle ParticleEmitter::born(Vec2 origin) const {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
  p.origin = origin;
  p.position = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};
  // A particle born with no life dies at the next step; a floor of one frame keeps deltas finite.
  const float lifetime = std::max(p.timeToLive, 1.0f / 60);

  // One random number scales the variance of all four channels, so they shift together; the sum
  // can leave 0..1 and is clamped.
  const Color4F start = clamped(c.startColor + c.startColorVariance * random11());
  const Color4F end = clamped(c.endColor + c.endColorVariance * random11());
  p.color = start;
  p.deltaColor = (end - start) * (1 / lifetime);

  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
  // The marker copies the size already drawn, variance included, so the size change is 0.
  const float endSize = c.endSize == ParticleConfig::kStartSizeEqualToEndSize
                            ? p.size
                            : std::max(0.0f, c.endSize + c.endSizeVariance * random11());
  p.deltaSize = (endSize - p.size) / lifetime;

  p.rotation = c.startSpin + c.startSpinVariance * random11();
  const float endSpin = c.endSpin + c.endSpinVariance * random11();
  p.deltaRotation = (endSpin - p.rotation) / lifetime;
  initMotion(p);
  return p;
}

void ParticleEmitter::initMotion(Particle& p) const {
  const ParticleConfig& c = config_;
  const float lifetime = std::max(p.timeToLive, 1.0f / 60);
  const float angle = degreesToRadians(c.angle + c.angleVariance * random11());
  if (c.mode == ParticleConfig::EmitterMode::Gravity) {
    const float speed = c.speed + c.speedVariance * random11();
    p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random11();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();
    return;
  }
  p.radius = c.startRadius + c.startRadiusVariance * random11();
  const float endRadius = c.endRadius + c.endRadiusVariance * random11();
  p.deltaRadius = (endRadius - p.radius) / lifetime;
  p.angle = angle;
  // Kept in radians per second, because move adds it to an angle in radians.
  p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
}

void ParticleEmitter::move(Particle& p, float dt) const {
  if (config_.mode == ParticleConfig::EmitterMode::Gravity) {
    // Points from the birth origin to the particle. Exactly on the origin there is no direction,
    // and normalizing would divide by zero, so only gravity acts there.
    const Vec2 radial = p.position == Vec2{} ? Vec2{} : p.position.normalized();
    // The radial direction turned 90 degrees anticlockwise: (1, 0) gives (0, 1).
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 acceleration =
        radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
    p.direction += acceleration * dt;
    p.position += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // Replaces the position, so the offset given at birth lasts only until the first move. The
    // signs put angle 0 on the left: radius 100 gives (-100, 0).
    p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color = clamped(p.color + p.deltaColor * dt);
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
