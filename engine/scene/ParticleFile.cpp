/*
 * Turns the dictionary of a parsed particle property list into a ParticleFileContent: the
 * emitter's configuration, plus the position, position type and embedded picture text that the
 * node needs. ParticleFile::read drives the work and hands the looks, gravity and radius groups to
 * helpers that fill one shared ParticleConfig. Plain numbers go through number(), which gives 0
 * for a missing key unless told otherwise. The pool size and the blend factors are checked, and a
 * log line tells when a value was replaced. There is no failure result, so a caller gets a content
 * even from a dictionary without the expected keys.
 */
#include "engine/scene/ParticleFile.h"

#include <algorithm>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/base/PlistDictionary.h"

namespace engine {
namespace {

constexpr const char* kTag = "particles";

// Reads a number under the first of the keys that is present (exports differ in spelling).
float number(const PlistDictionary& d, std::initializer_list<const char*> keys, float fallback = 0) {
  // The order of the keys is their priority: when two spellings are present, the earlier one wins.
  for (const char* key : keys) {
    if (d.contains(key)) return static_cast<float>(d.getReal(key, fallback));
  }
  return fallback;
}

float number(const PlistDictionary& d, const char* key) { return number(d, {key}); }

Color4F color(const PlistDictionary& d, const std::string& prefix) {
  return {number(d, (prefix + "Red").c_str()), number(d, (prefix + "Green").c_str()),
          number(d, (prefix + "Blue").c_str()), number(d, (prefix + "Alpha").c_str())};
}

BlendFunc blendOf(const PlistDictionary& d, const std::string& origin) {
  const BlendFunc fallback = BlendFunc::straightAlpha();
  // A missing factor falls back on its own, so a file with only one of the two keys has that
  // factor paired with the straight-alpha value of the other.
  const auto stored = [&d](const char* key, BlendFactor absent) {
    return d.getInteger(key, static_cast<std::int64_t>(absent));
  };
  const std::int64_t src = stored("blendFuncSource", fallback.src);
  const std::int64_t dst = stored("blendFuncDestination", fallback.dst);
  // The cast to the enum comes after the check of both values; one bad factor discards the pair,
  // not just itself.
  if (isBlendFactor(src) && isBlendFactor(dst)) {
    return {static_cast<BlendFactor>(src), static_cast<BlendFactor>(dst)};
  }
  MB_LOGW(kTag, "%s: blend factors %lld/%lld are not GL blend factors: alpha blending", origin.c_str(),
          static_cast<long long>(src), static_cast<long long>(dst));
  return fallback;
}

int maxParticlesOf(const PlistDictionary& d, const std::string& origin) {
  const std::int64_t wanted = d.getInteger("maxParticles", 0);
  // Clamped as 64 bits before narrowing, so a huge number cannot wrap into range: 25000 gives
  // 10000 and -5 gives 0.
  const auto kept = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, ParticleFile::kMaxParticles));
  if (kept != wanted) MB_LOGW(kTag, "%s: maxParticles %lld kept at %d", origin.c_str(), static_cast<long long>(wanted), kept);
  return kept;
}

void readGravityMode(const PlistDictionary& d, ParticleConfig& c) {
  c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
  c.speed = number(d, "speed");
  c.speedVariance = number(d, "speedVariance");
  c.radialAcceleration = number(d, "radialAcceleration");
  c.radialAccelerationVariance = number(d, {"radialAccelVariance", "radialAccelerationVariance"});
  c.tangentialAcceleration = number(d, "tangentialAcceleration");
  c.tangentialAccelerationVariance = number(d, {"tangentialAccelVariance", "tangentialAccelerationVariance"});
}

void readRadiusMode(const PlistDictionary& d, ParticleConfig& c) {
  // The radius runs from the file's maximum at birth to its minimum at death.
  c.startRadius = number(d, "maxRadius");
  c.startRadiusVariance = number(d, "maxRadiusVariance");
  c.endRadius = number(d, "minRadius");
  c.endRadiusVariance = number(d, "minRadiusVariance");
  c.rotatePerSecond = number(d, "rotatePerSecond");
  c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");
}

void readLooks(const PlistDictionary& d, ParticleConfig& c) {
  c.startSize = number(d, "startParticleSize");
  c.startSizeVariance = number(d, "startParticleSizeVariance");
  c.endSize = number(d, "finishParticleSize");
  // The two spellings differ only in the case of the first letter.
  c.endSizeVariance = number(d, {"finishParticleSizeVariance", "FinishParticleSizeVariance"});
  c.startColor = color(d, "startColor");
  c.startColorVariance = color(d, "startColorVariance");
  c.endColor = color(d, "finishColor");
  c.endColorVariance = color(d, "finishColorVariance");
  c.startSpin = number(d, "rotationStart");
  c.startSpinVariance = number(d, "rotationStartVariance");
  c.endSpin = number(d, "rotationEnd");
  c.endSpinVariance = number(d, "rotationEndVariance");
}

}  // namespace

ParticleFileContent ParticleFile::read(const PlistDictionary& d, const std::string& origin) {
  ParticleFileContent content;
  ParticleConfig& c = content.config;
  c.maxParticles = maxParticlesOf(d, origin);
  // The braces pick the overload that takes a fallback: a file without a duration emits for ever,
  // where the usual 0 would mean no time at all.
  c.duration = number(d, {"duration"}, ParticleConfig::kDurationInfinity);
  if (c.duration < 0) c.duration = ParticleConfig::kDurationInfinity;  // every negative means for ever
  // Any type other than 1, a missing one included, means gravity mode.
  c.mode = d.getInteger("emitterType", 0) == 1 ? ParticleConfig::EmitterMode::Radius : ParticleConfig::EmitterMode::Gravity;
  c.sourcePositionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
  c.angle = number(d, "angle");
  c.angleVariance = number(d, "angleVariance");
  c.life = std::max(0.0f, number(d, "particleLifespan"));
  c.lifeVariance = number(d, "particleLifespanVariance");
  readLooks(d, c);
  // Both groups are read whatever the mode is, so the fields of the unused mode hold the file's
  // values too.
  readGravityMode(d, c);
  readRadiusMode(d, c);
  c.blend = blendOf(d, origin);
  c.textureFileName = d.getString("textureFileName");
  content.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
  // Left empty when absent, so that the caller can keep its own type; the range is not checked
  // here.
  if (d.contains("positionType")) content.positionType = static_cast<int>(d.getInteger("positionType"));
  content.textureImageData = d.getString("textureImageData");
  return content;
}

}  // namespace engine
