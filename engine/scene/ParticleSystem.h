#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

// A particle system drawn as one textured quad per particle, all in one batch. The emitter sits
// at the node's origin and runs while the node is in a running scene.
//
// Position types say what particles follow once born: Free particles stay where they were born
// in the world; Relative ones follow the emitter's parent but not the emitter's own moves; Grouped
// ones move with the emitter. All of them take the emitter's current scale and rotation.
class ParticleSystem : public Node {
 public:
  enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

  // From a particle property list; null (with a log line) when the file cannot be read. A file
  // whose picture cannot be found gives a system that simulates but draws nothing.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);

  ~ParticleSystem() override;
  bool initWithFile(const std::string& plistFile);
  bool initWithConfig(const ParticleConfig& config);

  void resetSystem();  // kills the particles and emits again from the start
  void stopSystem();   // ends emission; living particles finish their lives
  bool isActive() const { return emitter_.isActive(); }
  std::size_t getParticleCount() const { return emitter_.particleCount(); }
  const std::vector<Particle>& particles() const { return emitter_.particles(); }

  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }
  void setDuration(float seconds) { emitter_.config().duration = seconds; }
  float getDuration() const { return emitter_.config().duration; }
  // Sizes of particles born from now on, design units; the living keep theirs.
  void setStartSize(float size) { emitter_.config().startSize = size; }
  float getStartSize() const { return emitter_.config().startSize; }
  void setEndSize(float size) { emitter_.config().endSize = size; }  // kStartSizeEqualToEndSize too
  float getEndSize() const { return emitter_.config().endSize; }
  void setTotalParticles(int count);  // the pool size; the emission rate follows it
  int getTotalParticles() const { return emitter_.config().maxParticles; }
  float getEmissionRate() const { return emitter_.config().emissionRate(); }
  const ParticleConfig& getConfig() const { return emitter_.config(); }

  // The picture is premultiplied like every texture; the blend function is the file's (meant for
  // straight-alpha pictures) and is adapted when drawing.
  void setTexture(Texture2D* texture) { texture_ = texture; }
  Texture2D* getTexture() const { return texture_.get(); }
  void setBlendFunc(BlendFunc blend) { emitter_.config().blend = blend; }
  BlendFunc getBlendFunc() const { return emitter_.config().blend; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ParticleSystem();

 private:
  Vec2 currentOrigin() const;  // the emitter's place in the frame its particles are kept in
  AffineTransform frameToWorld(const AffineTransform& nodeToWorld) const;
  Quad particleQuad(const Particle& p, const AffineTransform& frame, const AffineTransform& linear,
                    bool premultiply) const;

  ParticleEmitter emitter_;
  RefPtr<Texture2D> texture_;
  PositionType positionType_ = PositionType::Free;
  bool autoRemoveOnFinish_ = false;
  std::vector<Quad> quads_;  // reused every frame
};

}  // namespace engine
