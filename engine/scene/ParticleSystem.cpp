/*
 * Drives a ParticleEmitter as a scene node and draws its particles. The create functions build the
 * node, initWithFile fills it from a property list and finds its picture, and onEnter schedules
 * update, which advances the emitter. The emitter keeps each particle's origin in a frame chosen
 * by the position type; currentOrigin writes in that frame and frameToWorld reads from it, so the
 * two must change together. draw turns the living particles into quads and hands them to the
 * renderer as one batch.
 */
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleFile.h"
#include "engine/scene/ParticleImageData.h"

namespace engine {
namespace {

constexpr const char* kTag = "particles";

// Files give blend functions for straight-alpha pictures; ours are premultiplied. A source factor
// of SRC_ALPHA becomes ONE with the alpha moved into the vertex colour, which blends the same.
// Standard premultiplied blending also takes premultiplied vertex colours.
struct DrawBlend {
  BlendFunc blend;
  bool premultiplyColors;
};

DrawBlend drawBlendFor(BlendFunc file) {
  // With a premultiplied texture and a vertex colour multiplied by its alpha, the source already
  // carries both alphas, so a factor of SRC_ALPHA would apply them twice.
  if (file.src == BlendFactor::SrcAlpha) return {{BlendFactor::One, file.dst}, true};
  return {file, file == BlendFunc::premultiplied()};
}

Color4B vertexColor(Color4F c, float opacity, bool premultiply) {
  // Alpha 0.5 at opacity 0.5 gives 0.25, stored as 64. A red of 1 is then stored as 64 when
  // premultiplied and as 255 when not.
  const float a = c.a * opacity;
  const float k = premultiply ? a : 1;
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r * k), byte(c.g * k), byte(c.b * k), byte(a)};
}

// The named picture, beside the particle file first, then as a resource name of its own.
Texture2D* namedPicture(const std::string& plistFile, const std::string& name) {
  if (name.empty()) return nullptr;
  // For "fx/fire.plist" and "spark.png" this is "fx/spark.png".
  const std::string beside = std::filesystem::path(plistFile).replace_filename(name).string();
  for (const std::string& candidate : {beside, name}) {
    if (FileUtils::getInstance()->isFileExist(candidate)) return TextureCache::instance().addImage(candidate);
  }
  return nullptr;
}

// The picture embedded in the file, cached under the picture's name (or the file's).
Texture2D* embeddedPicture(const std::string& key, const std::string& base64) {
  if (base64.empty()) return nullptr;
  // Looking in the cache first saves decoding the picture again for each system made from the
  // file. Files that give the same key share the texture cached under it.
  if (Texture2D* cached = TextureCache::instance().textureForKey(key)) return cached;
  const auto bytes = ParticleImageData::decode(base64);
  Image image;
  // The test of bytes must come first, as the second half dereferences it.
  if (!bytes || !image.initWithData(bytes->data(), bytes->size())) {
    MB_LOGW(kTag, "%s: the embedded picture cannot be read", key.c_str());
    return nullptr;
  }
  return TextureCache::instance().addUIImage(image, key);
}

AffineTransform linearPart(AffineTransform t) {
  // Without the translation the transform only turns and scales, as offsets from a centre need.
  t.tx = t.ty = 0;
  return t;
}

}  // namespace

ParticleSystem::ParticleSystem() : emitter_(ParticleConfig{}) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  auto* system = new ParticleSystem();
  if (!system->init() || !system->initWithConfig(config)) {
    // Deleted directly, since the system has not been handed to the autorelease pool yet.
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* system = new ParticleSystem();
  if (!system->init() || !system->initWithFile(plistFile)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  const std::optional<PlistDictionary> dictionary = Plist::readDictionary(plistFile);
  if (!dictionary) return false;
  const ParticleFileContent content = ParticleFile::read(*dictionary, plistFile);
  // Replaces the whole emitter, so it comes before the other settings from the file.
  initWithConfig(content.config);
  setPosition(content.sourcePosition);
  // An out-of-range type goes to the nearest one, 7 to Grouped and -1 to Free. A file without a
  // type leaves the current one.
  if (content.positionType) setPositionType(static_cast<PositionType>(std::clamp(*content.positionType, 0, 2)));
  const std::string& name = content.config.textureFileName;
  Texture2D* picture = namedPicture(plistFile, name);
  // A file that names no picture gets a key made from its own path, so that unnamed pictures of
  // different files stay apart in the cache.
  if (!picture) picture = embeddedPicture(name.empty() ? plistFile + "#textureImageData" : name, content.textureImageData);
  if (!picture) MB_LOGW(kTag, "%s: no picture \"%s\": its particles are not drawn", plistFile.c_str(), name.c_str());
  setTexture(picture);
  return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
  // The new emitter starts with its own pool, so particles living in the old one are gone.
  emitter_ = ParticleEmitter(config);
  quads_.reserve(static_cast<std::size_t>(emitter_.config().maxParticles));
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::setTotalParticles(int count) { emitter_.setMaxParticles(count); }

void ParticleSystem::resetSystem() { emitter_.reset(); }
void ParticleSystem::stopSystem() { emitter_.stop(); }

Vec2 ParticleSystem::currentOrigin() const {
  switch (positionType_) {
    // The node's local zero point carried into the world; for Relative it is carried only as far
    // as the parent.
    case PositionType::Free: return nodeToWorldTransform().apply(Vec2{});
    case PositionType::Relative: return nodeToParentTransform().apply(Vec2{});
    case PositionType::Grouped: break;
  }
  return {};
}

void ParticleSystem::update(float dt) {
  emitter_.update(dt, currentOrigin());
  // Removal waits for both the end of emission and the death of the last particle.
  if (!autoRemoveOnFinish_ || emitter_.isActive() || emitter_.particleCount() > 0) return;
  unscheduleUpdate();
  // The parent may hold the last reference, and removing the node would then destroy it while
  // update is still running. The extra reference is given back when the pool drains.
  retain();
  autorelease();  // alive until the end of the frame, though its parent lets go of it now
  removeFromParent();
}

AffineTransform ParticleSystem::frameToWorld(const AffineTransform& nodeToWorld) const {
  switch (positionType_) {
    case PositionType::Free: return AffineTransform::identity();
    // Undoes the node's own transform and then applies the full one, which leaves the parent's
    // transform to the world.
    case PositionType::Relative: return parentToNodeTransform().concat(nodeToWorld);
    case PositionType::Grouped: break;
  }
  return nodeToWorld;
}

// A square of the particle's size turned by its rotation (clockwise), at frame(origin) + linear(position).
Quad ParticleSystem::particleQuad(const Particle& p, const AffineTransform& frame,
                                  const AffineTransform& linear, bool premultiply) const {
  // The origin goes through the position type's frame, the travelled offset through the emitter's
  // current turn and scale. A Free particle born at (100, 50) that moved by (3, 4) under a scale
  // of 2 is centred at (106, 58).
  const Vec2 centre = frame.apply(p.origin) + linear.applyToVector(p.position);
  const float half = p.size / 2;
  // Negated because the particle's rotation is clockwise and rotated() turns counter-clockwise.
  const float radians = -degreesToRadians(p.rotation);
  const Color4B color = vertexColor(p.color, getOpacity() / 255.0f, premultiply);
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 offset = linear.applyToVector(Vec2{x, y}.rotated(radians));
    return Vertex{centre.x + offset.x, centre.y + offset.y, color, u, v};
  };
  // Bottom left, bottom right, top left, top right; v is 1 at the bottom, as the picture's first
  // row is its top.
  return {corner(-half, -half, 0, 1), corner(half, -half, 1, 1), corner(-half, half, 0, 0),
          corner(half, half, 1, 0)};
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || emitter_.particleCount() == 0) return;
  const DrawBlend blend = drawBlendFor(emitter_.config().blend);
  const AffineTransform frame = frameToWorld(nodeToWorld);
  const AffineTransform linear = linearPart(nodeToWorld);
  // Clearing keeps the capacity, so later frames can fill the vector without allocating again.
  quads_.clear();
  for (const Particle& p : emitter_.particles()) quads_.push_back(particleQuad(p, frame, linear, blend.premultiplyColors));
  DrawState state;
  state.texture = texture_->name();
  state.blend = blend.blend;
  renderer.drawQuads(quads_.data(), static_cast<int>(quads_.size()), state);
}

}  // namespace engine
