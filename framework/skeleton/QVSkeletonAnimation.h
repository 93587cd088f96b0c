#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/TouchDelegate.h"
#include "engine/skeleton/SkeletonNode.h"
#include "framework/QVBase.h"

namespace engine {
class FiniteTimeAction;
class Texture2D;
}
namespace engine::skeleton {
class RegionAttachment;
}
class QVSkeletonData;

// A skeleton node that carries the event mixin, so a character can be touched, clicked and
// dragged like a sprite. Adds playback by name on tracks with completion and custom-event
// callbacks, the name each track last started, replacement pictures for single slots, and slot and
// bone positions. Skeleton nodes register one-touch handling only (no pinching).
class QVSkeletonAnimation : public engine::skeleton::SkeletonNode,
                            public QVBase,
                            public engine::TouchDelegate {
 public:
  using Completed = std::function<void(QVSkeletonAnimation* node, int track)>;
  using EventTrigger = std::function<void(QVSkeletonAnimation* node, const char* name,
                                          float floatValue, int intValue, const char* stringValue,
                                          int track)>;
  static constexpr const char* kSlotTextureKey = "_slotTextureKey_";
  static constexpr const char* kSlotAttachmentName = "qvattachment";

  // The node owns data read from the files (scale 1 in the game).
  static QVSkeletonAnimation* createWithFile(const std::string& skeletonFile,
                                             const std::string& atlasFile, float scale = 1);
  static QVSkeletonAnimation* createWithFile(const std::string& skeletonFile,
                                             engine::skeleton::Atlas* atlas, float scale = 1);
  // On shared data, which the node keeps alive.
  static QVSkeletonAnimation* createWithData(QVSkeletonData* data);
  static QVSkeletonAnimation* createWithData(engine::skeleton::SkeletonData* data);
  ~QVSkeletonAnimation() override;

  bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);
  bool init(const std::string& skeletonFile, engine::skeleton::Atlas* atlas, float scale);
  bool init(QVSkeletonData* data);
  bool init(engine::skeleton::SkeletonData* data);

  // A node on the same data (shared data, else the files again) with this node's mixin
  // properties, opacity and colour.
  QVBase* clone(bool copyEvents, bool ignored) override;
  QVSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyEvents);

  // --- Playback (track 0 unless stated) ---
  void playAnimation(const std::string& name, bool loop, int track = 0);
  void addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
  void stopAnimation(int track = 0);
  void clearAllAnimation();
  void setAnimationMix(const std::string& from, const std::string& to, float duration);
  void setAnimationMix(const std::vector<std::string>& names, float duration);  // every ordered pair
  const engine::skeleton::Animation* getAnimation(const std::string& name);
  bool isSkeletonAniCompleted(int track = 0) const;  // also true for an empty track
  bool isAnimationLoop(int track = 0) const;
  std::string getAnimationName(int track = 0) const;  // the last started there, even if done
  std::string getPlayingAnimationName(int track = 0) const;  // empty once a one-shot completed

  template <class T>
  void setOnSkeletonCompleted(T* target, void (T::*function)(QVSkeletonAnimation*, int)) {
    completed_ = target ? Completed([target, function](QVSkeletonAnimation* n, int track) {
      (target->*function)(n, track);
    }) : Completed();
  }
  template <class T>
  void setOnSkeletonEventsTrigger(T* target, void (T::*function)(QVSkeletonAnimation*, const char*,
                                                                 float, int, const char*, int)) {
    events_ = target ? EventTrigger([target, function](QVSkeletonAnimation* n, const char* name,
                                                       float f, int i, const char* s, int track) {
      (target->*function)(n, name, f, i, s, track);
    }) : EventTrigger();
  }
  void onAnimationStateEvent(const engine::skeleton::StateNotice& notice);

  // The skeleton node's own tag, apart from the mixin's.
  void setUserTag(float tag) { skeletonUserTag_ = tag; }
  float getUserTag() const { return skeletonUserTag_; }

  // --- Slot pictures ---
  // Shows the texture (the named-texture registry's, else the texture cache's) in the slot, placed
  // like the slot's setup attachment. One replacement per slot lives at a time.
  void setSlotTexture(const std::string& slotName, const std::string& textureFile,
                      const std::string& formatName = "RGBA8888");
  void setSlotTexture(const std::string& slotName, engine::Texture2D* texture);
  void clearSlotTexture(const std::string& slotName);  // the slot then shows nothing
  std::size_t slotReplacementCount() const { return slotReplacements_.size(); }

  // --- Geometry (design units, degrees) ---
  // The touch rectangle in node space: size around the node's anchor point.
  void setTouchAbleSize(engine::Size size);
  engine::Vec2 getSlotWorldPosition(const std::string& slotName);
  engine::Vec2 getBoneWorldPosition(const std::string& boneName);
  engine::Vec2 getSlotAnchorPoint(const std::string& slotName);
  // False when the slot or its region attachment does not exist.
  bool getSlotInfo(const std::string& slotName, engine::Vec2* anchor, engine::Vec2* position,
                   engine::Size* size, float* rotation);

  const std::string& getSkeletonDataFile() const { return skeletonDataFile_; }
  const std::string& getAtlasFile() const { return atlasFile_; }
  bool isOwnsSkeletonData() const { return ownsSkeletonData_; }
  QVSkeletonData* getSharedData() const { return sharedData_.get(); }

  // --- Scene and touches ---
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool ccTouchBegan(engine::Touch* touch) override { return touchBegan(touch); }
  void ccTouchMoved(engine::Touch* touch) override { touchMoved(touch); }
  void ccTouchEnded(engine::Touch* touch) override { touchEnded(touch); }
  void ccTouchCancelled(engine::Touch* touch) override { touchCancelled(touch); }

  // --- The mixin's operations; the picture ones do nothing for a skeleton ---
  void addTouchDelegate() override;
  engine::Node* nodeInstance() const override { return const_cast<QVSkeletonAnimation*>(this); }
  engine::TouchDelegate* touchDelegateInstance() override { return this; }
  int qvInstanceType() const override { return 3; }
  void loadSpriteTexture(bool) override {}
  void unloadSpriteTexture() override {}
  void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
  void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
  void setOpacity2(std::uint8_t) override {}
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;      // the bounding box in world space
  engine::Rect getContentRectNotTransform() override;  // that box back in node space
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override { return storedColor_; }
  // The hide of a hiding fade-out comes before the fade: the node vanishes at once.
  void runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) override;
  void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) override;
  void runActionFadeTo(float duration, std::uint8_t opacity, float delay, bool stopActions) override;

 private:
  struct SlotReplacement {
    int slotIndex;
    engine::RefPtr<engine::skeleton::Atlas> atlas;
    std::unique_ptr<engine::skeleton::RegionAttachment> attachment;
  };

  void listen();
  void disposeSlotReplacement(int slotIndex);
  void copyLookTo(QVSkeletonAnimation* copy, bool copyEvents);
  engine::Vec2 rootOffset();
  static engine::Vec2 anchorOf(const engine::skeleton::RegionAttachment& attachment);
  void runFade(engine::FiniteTimeAction* fade, float delay, engine::FiniteTimeAction* visibility,
               bool stopActions);

  engine::Color3B storedColor_ = engine::Color3B::white();
  std::string skeletonDataFile_;
  std::string atlasFile_;
  bool ownsSkeletonData_ = true;
  engine::RefPtr<QVSkeletonData> sharedData_;
  bool touchDelegateAdded_ = false;
  std::vector<SlotReplacement> slotReplacements_;
  Completed completed_;
  EventTrigger events_;
  float skeletonUserTag_ = -1.0f;
  std::map<int, std::string> trackAnimationNames_;
};
