/*
 * Ties skeleton data and an animation state to a scene node: update advances the state, applies it
 * to the skeleton and recomputes world transforms, and draw turns the slots into coloured quads.
 * The init overloads all end in initWithData, which creates the skeleton and state that the other
 * methods use unchecked, so it must run first. buildQuads reads the pose left by the last world
 * transform pass, and draw moves its quads into world space. Notices from the state reach the
 * node's listeners through dispatch.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Owned.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {
namespace {

// Blend functions for premultiplied textures.
BlendFunc blendFor(BlendMode mode) {
  // Source colours already carry their alpha, so no case multiplies by it again. Multiply gives
  // dst * (src + 1 - srcAlpha): with src 0.25, alpha 0.5 and dst 0.8 the result is 0.6, and a
  // fully transparent source leaves dst as it was.
  switch (mode) {
    case BlendMode::Additive: return {BlendFactor::One, BlendFactor::One};
    case BlendMode::Multiply: return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    case BlendMode::Screen: return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    case BlendMode::Normal: break;
  }
  return BlendFunc::premultiplied();
}

std::uint8_t toByte(float unit) {
  // Clamped first, because converting a float outside the byte's range is undefined; the added 0.5
  // rounds to nearest, so 0.5 becomes 128 and 1.0 stays 255.
  return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Vertex vertexAt(const std::array<float, 8>& corners, const std::array<float, 8>& uvs, int corner,
                Color4B color) {
  // Both arrays hold x and y in turn, so corner 3 reads entries 6 and 7.
  return {corners[2 * corner], corners[2 * corner + 1], color, uvs[2 * corner], uvs[2 * corner + 1]};
}

Vertex transformed(Vertex vertex, const AffineTransform& transform) {
  const Vec2 p = transform.apply({vertex.x, vertex.y});
  vertex.x = p.x, vertex.y = p.y;
  return vertex;
}

// Attachments copy their region's texture coordinates when they are made; after a page load moved
// the regions (a page packed inside a shared picture), they copy them again.
void refreshRegions(const SkeletonData& data) {
  for (const auto& skin : data.skins) {
    skin->forEachAttachment([](int, const std::string&, Attachment& attachment) {
      if (attachment.type() != AttachmentType::Region) return;
      auto& region = static_cast<RegionAttachment&>(attachment);
      // Handing an attachment its own region looks idle, but setRegion is what copies the
      // coordinates again.
      region.setRegion(region.region());
    });
  }
}

}  // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonFile,
                                           const std::string& atlasFile, float scale) {
  return createAutoreleased<SkeletonNode>(skeletonFile, atlasFile, scale);
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonFile, Atlas* atlas,
                                           float scale) {
  return createAutoreleased<SkeletonNode>(skeletonFile, atlas, scale);
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
  return createAutoreleased<SkeletonNode>(data);
}

bool SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile,
                        float scale) {
  return initWithData(SkeletonJson::readFiles(skeletonFile, atlasFile, scale));
}

bool SkeletonNode::init(const std::string& skeletonFile, Atlas* atlas, float scale) {
  // There is nothing to bind to the reference readWithAtlas takes, so a null atlas ends like
  // unreadable data: a warning and an empty skeleton.
  if (!atlas) return initWithData(nullptr);
  return initWithData(SkeletonJson::readWithAtlas(skeletonFile, *atlas, scale));
}

bool SkeletonNode::init(SkeletonData* data) { return initWithData(data); }

bool SkeletonNode::initWithData(RefPtr<SkeletonData> data) {
  if (!Node::init()) return false;
  if (!data) {
    MB_LOGW("skeleton", "skeleton node without data: it shows nothing");
    // Empty data still lets skeleton_ and state_ be built, so the other methods need no null
    // checks.
    data = makeOwned<SkeletonData>();
  }
  // The attachments belong to the shared data, so this refresh also reaches other skeletons made
  // from it.
  if (data->atlas && data->atlas->loadMissingPages()) refreshRegions(*data);  // data read on a worker
  data_ = data;
  skeleton_ = std::make_unique<Skeleton>(*data_);
  state_ = std::make_unique<AnimationState>(*data_);
  // The captured pointer is bounded by state_, which the node owns and destroys with itself.
  state_->setListener([this](const StateNotice& notice) { dispatch(notice); });
  // One quad at most for each slot in the draw order.
  quads_.reserve(data_->slots.size());
  scheduleUpdate();
  return true;
}

void SkeletonNode::dispatch(const StateNotice& notice) const {
  const Listener* listener = nullptr;
  switch (notice.type) {
    case StateEventType::Start: listener = &startListener_; break;
    case StateEventType::End: listener = &endListener_; break;
    case StateEventType::Complete: listener = &completeListener_; break;
    case StateEventType::Event: listener = &eventListener_; break;
  }
  // Calling an empty std::function throws, so a listener that was not set is skipped.
  if (*listener) (*listener)(notice);
}

TrackEntry* SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
  return state_->setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, std::string_view name, bool loop, float delay) {
  return state_->addAnimation(track, name, loop, delay);
}

bool SkeletonNode::setMix(std::string_view from, std::string_view to, float duration) {
  return state_->data().setMix(from, to, duration);
}

bool SkeletonNode::setAttachment(std::string_view slot, std::string_view attachment) {
  return skeleton_->setAttachment(slot, attachment);
}

void SkeletonNode::setToSetupPose() {
  skeleton_->setToSetupPose();
  // Recomputed at once, so bounds and quads asked for before the next update already match the
  // setup pose.
  skeleton_->updateWorldTransform();
}

void SkeletonNode::setBonesToSetupPose() {
  skeleton_->setBonesToSetupPose();
  skeleton_->updateWorldTransform();
}

// Slots hold a colour and an attachment but no transform of their own, so no world pass is needed.
void SkeletonNode::setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }

Rect SkeletonNode::boundingBox() const { return nodeToParentTransform().apply(skeleton_->bounds()); }

// A listener may remove this node from the scene; it stays alive until the update is over.
void SkeletonNode::update(float dt) {
  const RefPtr<SkeletonNode> keepAlive(this);
  // A timeScale_ of 0.5 turns a dt of 0.02 into 0.01; at 0 the state gets no time but is still
  // applied.
  state_->update(dt * timeScale_);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

const std::vector<SkeletonNode::DrawnQuad>& SkeletonNode::buildQuads() {
  // Keeps the capacity. The returned reference is to this same vector, so the next call replaces
  // its contents.
  quads_.clear();
  const Color4F tint = Color4F::from(getColor(), getOpacity());
  std::array<float, 8> corners;
  for (const Slot* slot : skeleton_->drawOrder()) {
    const Attachment* attachment = slot->attachment();
    if (!attachment || attachment->type() != AttachmentType::Region) continue;
    const auto& region = static_cast<const RegionAttachment&>(*attachment);
    if (!region.region() || !region.region()->page->texture) continue;
    const Color4F& s = skeleton_->color, &c = slot->color, &r = region.color;
    // The colour channels are scaled by the combined alpha to premultiply them: full red with slot
    // alpha 0.5, node alpha 0.5 and all else 1 gives alpha 0.25, and both bytes become 64.
    const float alpha = s.a * c.a * r.a * tint.a;
    const Color4B color{toByte(s.r * c.r * r.r * tint.r * alpha), toByte(s.g * c.g * r.g * tint.g * alpha),
                        toByte(s.b * c.b * r.b * tint.b * alpha), toByte(alpha)};
    region.computeWorldVertices(slot->bone(), corners);
    const auto& uvs = region.textureCoordinates();
    DrawnQuad drawn;
    // A Quad lists bottom left, bottom right, top left, top right, while the corners run round the
    // region from bottom left through top left; hence 0, 3, 1, 2.
    drawn.quad = {vertexAt(corners, uvs, 0, color), vertexAt(corners, uvs, 3, color),
                  vertexAt(corners, uvs, 1, color), vertexAt(corners, uvs, 2, color)};
    drawn.state.texture = region.region()->page->texture->name();
    drawn.state.blend = blendFor(slot->data().blendMode);
    quads_.push_back(drawn);
  }
  return quads_;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // Built afresh for each draw, so colours and attachments changed since the update show; a moved
  // bone needs updateWorldTransform first.
  for (const DrawnQuad& drawn : buildQuads()) {
    const Quad& q = drawn.quad;
    // The vertices are passed by value, so quads_ stays in node space.
    const Quad world{transformed(q.bl, nodeToWorld), transformed(q.br, nodeToWorld),
                     transformed(q.tl, nodeToWorld), transformed(q.tr, nodeToWorld)};
    renderer.drawQuad(world, drawn.state);
  }
}

}  // namespace engine::skeleton
