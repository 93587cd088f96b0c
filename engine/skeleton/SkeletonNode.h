#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

// A node that plays a skeleton: every frame it advances its animation state, poses the skeleton
// and draws the region attachments, back to front, as premultiplied textured quads tinted by the
// node's colour and opacity. Node space is skeleton space (the skeleton's root at the node's
// origin); otherwise it is an ordinary node for transforms, actions and touches.
//
// Bad input never makes it fail: a skeleton file that cannot be read gives a node with no bones
// (and a log line), a missing page or region draws nothing where it would be.
class SkeletonNode : public Node {
 public:
  using Listener = std::function<void(const StateNotice&)>;

  // A quad in node space and what it is drawn with.
  struct DrawnQuad {
    Quad quad;
    DrawState state;
  };

  static SkeletonNode* createWithFile(const std::string& skeletonFile,
                                      const std::string& atlasFile, float scale = 1);
  static SkeletonNode* createWithFile(const std::string& skeletonFile, Atlas* atlas,
                                      float scale = 1);
  // On shared data, which the node keeps alive.
  static SkeletonNode* createWithData(SkeletonData* data);

  bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);
  bool init(const std::string& skeletonFile, Atlas* atlas, float scale);
  bool init(SkeletonData* data);

  Skeleton& skeleton() { return *skeleton_; }
  AnimationState& animationState() { return *state_; }
  SkeletonData& skeletonData() { return *data_; }

  // Playback; see AnimationState. Unknown animation names give null and a log line.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  TrackEntry* getCurrent(int track = 0) const { return state_->current(track); }
  void clearTrack(int track = 0) { state_->clearTrack(track); }
  void clearTracks() { state_->clearTracks(); }
  bool setMix(std::string_view from, std::string_view to, float duration);
  void setDefaultMix(float duration) { state_->data().defaultMix = duration; }
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Listeners, each called with the track of what happened.
  void setStartListener(Listener listener) { startListener_ = std::move(listener); }
  void setEndListener(Listener listener) { endListener_ = std::move(listener); }
  void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }
  void setEventListener(Listener listener) { eventListener_ = std::move(listener); }

  // Pose and parts.
  bool setSkin(std::string_view name) { return skeleton_->setSkin(name); }
  bool setAttachment(std::string_view slot, std::string_view attachment);
  Bone* findBone(std::string_view name) { return skeleton_->findBone(name); }
  Slot* findSlot(std::string_view name) { return skeleton_->findSlot(name); }
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void updateWorldTransform() { skeleton_->updateWorldTransform(); }

  // The box around what is shown: in the parent's space (like a sprite's bounding box), and in
  // node space.
  Rect boundingBox() const;
  Rect skeletonBounds() const { return skeleton_->bounds(); }

  void setFlipX(bool flip) override { skeleton_->flipX = flip; }
  void setFlipY(bool flip) override { skeleton_->flipY = flip; }
  bool isFlipX() const override { return skeleton_->flipX; }
  bool isFlipY() const override { return skeleton_->flipY; }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  // The quads the next draw submits, in node space, back to front.
  const std::vector<DrawnQuad>& buildQuads();

 private:
  bool initWithData(RefPtr<SkeletonData> data);
  void dispatch(const StateNotice& notice) const;

  RefPtr<SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  float timeScale_ = 1;
  Listener startListener_, endListener_, completeListener_, eventListener_;
  std::vector<DrawnQuad> quads_;  // kept between frames to avoid allocating
};

}  // namespace engine::skeleton
