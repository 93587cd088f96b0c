#include "engine/scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

// No variance anywhere, so every particle follows the same path.
ParticleConfig steadyConfig() {
  ParticleConfig c;
  c.maxParticles = 10;
  c.life = 1;
  c.startSize = 10;
  c.endSize = 30;
  c.startColor = {1, 0, 0, 1};
  c.endColor = {1, 0, 0, 0};
  return c;
}

void run(ParticleEmitter& emitter, float seconds, Vec2 origin = {}) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) emitter.update(kFrame, origin);
}

TEST(ParticleEmitterTest, EmitsAtMaxParticlesPerLifetimeAndNeverOverfills) {
  ParticleEmitter emitter(steadyConfig());
  run(emitter, 0.5f);
  EXPECT_NEAR(static_cast<double>(emitter.particleCount()), 5, 1);
  run(emitter, 2);
  EXPECT_GE(emitter.particleCount(), 9u);
  EXPECT_LE(emitter.particleCount(), 10u);

  ParticleConfig longLived = steadyConfig();
  longLived.life = 100;
  ParticleEmitter burst(longLived);
  burst.update(5000, {});  // one huge step: the pool fills and stops there
  EXPECT_EQ(burst.particleCount(), 10u);
}

TEST(ParticleEmitterTest, DurationEndsEmissionAndTheParticlesDie) {
  ParticleConfig c = steadyConfig();
  c.duration = 0.5f;
  ParticleEmitter emitter(c);
  run(emitter, 0.5f);
  EXPECT_FALSE(emitter.isActive());
  const std::size_t born = emitter.particleCount();
  EXPECT_GT(born, 0u);
  run(emitter, 0.7f);
  EXPECT_LT(emitter.particleCount(), born);
  run(emitter, 0.5f);
  EXPECT_EQ(emitter.particleCount(), 0u);

  emitter.reset();
  EXPECT_TRUE(emitter.isActive());
  run(emitter, 0.2f);
  EXPECT_GT(emitter.particleCount(), 0u);
}

TEST(ParticleEmitterTest, StopKeepsTheLivingAndResetKillsThem) {
  ParticleEmitter emitter(steadyConfig());
  run(emitter, 0.5f);
  const std::size_t living = emitter.particleCount();
  emitter.stop();
  run(emitter, 0.2f);
  EXPECT_EQ(emitter.particleCount(), living);
  emitter.reset();
  EXPECT_EQ(emitter.particleCount(), 0u);
}

// The first particle is born at the end of a step just longer than the emission interval;
// swap-removal keeps it first until it dies, as it is the oldest.
const Particle& firstBorn(ParticleEmitter& emitter, float birthStep, float thenSeconds) {
  emitter.update(birthStep, {});
  EXPECT_EQ(emitter.particleCount(), 1u);
  run(emitter, thenSeconds);
  return emitter.particles().front();
}

TEST(ParticleEmitterTest, SizeAndColourMoveFromStartToEndOverTheLife) {
  ParticleEmitter emitter(steadyConfig());  // an interval of 0.1 s
  const Particle& p = firstBorn(emitter, 0.11f, 0.5f);
  const float age = 0.5f;
  EXPECT_NEAR(p.size, 10 + 20 * age, 0.1);
  EXPECT_NEAR(p.color.a, 1 - age, 0.01);
  EXPECT_FLOAT_EQ(p.color.r, 1);
  EXPECT_NEAR(p.timeToLive, 1 - age, 1e-3);

  ParticleConfig same = steadyConfig();
  same.endSize = ParticleConfig::kStartSizeEqualToEndSize;
  ParticleEmitter keeps(same);
  EXPECT_FLOAT_EQ(firstBorn(keeps, 0.11f, 0.5f).size, 10);
}

TEST(ParticleEmitterTest, GravityModeFollowsSpeedAngleAndGravity) {
  ParticleConfig c = steadyConfig();
  c.life = 10;
  c.maxParticles = 100;  // an interval of 0.1 s
  c.angle = 90;
  c.speed = 100;
  c.gravity = {0, -100};
  ParticleEmitter emitter(c);
  emitter.update(0.11f, {7, 8});
  const Particle born = emitter.particles().front();
  EXPECT_EQ(born.origin, Vec2(7, 8));
  EXPECT_EQ(born.position, Vec2());
  EXPECT_NEAR(born.direction.y, 100, 1e-3);
  run(emitter, 1);
  const Particle& p = emitter.particles().front();
  // One second more: dy = vy t - g t^2 / 2; the frame steps add up to g dt / 2.
  EXPECT_NEAR(p.position.y - born.position.y, born.direction.y - 50, 1);
  EXPECT_NEAR(p.position.x, 0, 1e-3);
}

TEST(ParticleEmitterTest, RadiusModeCirclesInwardsAtTheRotationRate) {
  ParticleConfig c = steadyConfig();
  c.mode = ParticleConfig::EmitterMode::Radius;
  c.maxParticles = 100;  // an interval of 0.01 s
  c.startRadius = 100;
  c.endRadius = 0;
  c.rotatePerSecond = 90;
  ParticleEmitter emitter(c);
  const Particle& p = firstBorn(emitter, 0.011f, 0.5f);
  const float age = 0.5f;
  EXPECT_NEAR(p.radius, 100 * (1 - age), 0.1);
  EXPECT_NEAR(radiansToDegrees(p.angle), 90 * age, 0.1);
  EXPECT_NEAR(p.position.x, -std::cos(p.angle) * p.radius, 1e-3);
  EXPECT_NEAR(p.position.y, -std::sin(p.angle) * p.radius, 1e-3);
}

}  // namespace
