#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "framework/QVLayer.h"

namespace engine::skeleton {
class Bone;
class Slot;
}
class QVSkeletonAnimation;

// The patient on the treatment bed: a layer that owns the character's skeleton, keeps it idling
// (idle passes with an occasional special gesture), lets its eyes follow a finger anywhere on the
// screen and plays the gestures the treatment room and the tools ask for, with the character's
// voice. Tools hang their marks on this layer and look up bones of getSkeleton().
//
// The skeleton's user tag is its mode (SkeletonMode); it tells the completion handler how to go on.
class PeopleModel : public QVLayer {
 public:
  enum SkeletonMode {
    kModelNormal = 1,
    kModelMouthHeld = 2,   // after "aniClose" the skeleton stands still
    kModelNoSpecial = 3,   // as normal; specials are kept off by allowSpecial
    kModelStopped = 4,     // every completion is ignored
    kModelNoEyeMove = 5,   // "aniIdle01" starts over instead of a random idle pass
  };
  static constexpr float kEyeReach = 150;           // units from which an eye moves its full travel
  static constexpr float kEyeTravel = 10;           // units
  static constexpr float kEyeReturnInterval = 0.01f;  // seconds per 1-unit step back
  static constexpr int kVoiceCount = 8;             // voice names of model numbers 0 ... 7
  static constexpr int kReactionTrack = 2;          // touch reactions play over the gestures

  // Model number from the story being treated (GameManager); null when the skeleton cannot be made.
  static PeopleModel* create(const std::string& name);
  // The skeleton of the model of that name: (data file, atlas file).
  static std::pair<std::string, std::string> skeletonFiles(const std::string& name);
  bool init(const std::string& name);

  virtual const std::string& getModelName() const { return modelName_; }
  virtual void setModelName(const std::string& name) { modelName_ = name; }
  virtual bool getIsScaleUp() const { return isScaleUp_; }
  virtual void setIsScaleUp(bool scaleUp) { isScaleUp_ = scaleUp; }
  virtual int getModelNo() const { return modelNo_; }
  virtual void setModelNo(int modelNo) { modelNo_ = modelNo; }

  QVSkeletonAnimation* getSkeleton() const { return skeleton_; }
  void onEnterTransitionDidFinish() override;

  // --- Gestures ---
  void playIdleAni();
  void playIdle02Ani();
  void playIdleWithoutEyeMove();
  void playIdleWithoutSpecial();
  void allowSpeciel() { allowSpecial_ = true; }
  void playSpecialAni();
  void playHappyAni();
  void playWinAni();
  void playOpenMouthAni();
  void playCloseMouthAni(bool backToIdle);
  void playDrinkAni();
  void playBlinkAni();
  void playPainAni();
  void playBartAni();
  void stopAni();

  // The voice name of the model number ("vampire", ...); "" outside 0 ... 7.
  static std::string voiceNameOf(int modelNo);
  std::string getHoleModelNmae() const { return voiceNameOf(modelNo_); }

  // --- Callbacks ---
  void onLayerTouchAble(engine::Node* node, void* data);
  bool onLayerWillMoveTo(engine::Node* node, void* data);
  void onLayerTouchEnded(engine::Node* node, void* data);
  void onSkeletonCompleted(QVSkeletonAnimation* node, int track);
  void eyeMoveBack(float dt);

  // --- State ---
  bool isAllowSpecial() const { return allowSpecial_; }
  int getIdleCount() const { return idleCount_; }
  int getMode() const;  // the skeleton's user tag, truncated
  bool hasAnimation(const std::string& name) const;
  const std::vector<std::string>& getAnimationNames() const { return animationNames_; }
  const std::vector<engine::skeleton::Bone*>& getEyeBones() const { return eyeBones_; }
  const std::vector<engine::Vec2>& getEyeOrigins() const { return eyeOrigins_; }
  // The part of the patient's body drawn at the world point; null off the body (the bedding the
  // skeleton draws is not the body).
  const engine::skeleton::Slot* bodyPartAt(engine::Vec2 point) const;
  // The reaction a touch at the world point starts: a blink on the head (and whenever a tool
  // holds the patient in a gesture), a giggle on the tummy, a wince on the arms and legs; "" off
  // the body.
  std::string reactionAt(engine::Vec2 point) const;
  bool isReacting() const;
  // Plays reactionAt(point) (with its voice) unless a reaction is playing: a finger's touch, or a
  // tool let go on the patient.
  void reactToTouch(engine::Vec2 point);
  // The id of the last voice the model asked for ("" before any), whether or not it has a sound.
  const std::string& getLastVoice() const { return lastVoice_; }

 private:
  bool buildSkeleton();
  void setUpTouch();
  void findEyeBones();
  void play(const std::string& name, int mode = 0);  // track 0, once; mode 0 keeps the tag
  void reset(bool bones);
  void setMode(int mode);
  std::string trackZeroAnimation() const;
  bool continueAfter(const std::string& name);
  void voiceRandom(const std::string& id);
  void voiceExact(const std::string& id);
  void lookAt(engine::Vec2 point);
  bool inIdleCycle() const;
  static engine::Vec2 inParentSpace(const engine::skeleton::Bone* bone, engine::Vec2 offset);

  std::string modelName_;
  bool isScaleUp_ = false;
  int modelNo_ = 0;
  bool allowSpecial_ = false;
  QVSkeletonAnimation* skeleton_ = nullptr;  // a child
  engine::skeleton::Bone* eyeLeft_ = nullptr;  // bones of the skeleton; null when absent
  engine::skeleton::Bone* eyeRight_ = nullptr;
  engine::skeleton::Bone* eyeMiddle_ = nullptr;
  std::vector<engine::skeleton::Bone*> eyeBones_;  // the ones that exist: left, right, middle
  std::vector<engine::Vec2> eyeOrigins_;           // their local positions when built
  std::vector<std::string> animationNames_;
  int idleCount_ = 0;  // idle passes since the last special gesture
  std::string lastVoice_;
};
