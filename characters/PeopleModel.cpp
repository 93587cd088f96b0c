#include "characters/PeopleModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/GameManager.h"
#include "app/SoundConfig.h"
#include "app/StoryConfig.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/QVActionDelayTimeRandom.h"
#include "framework/QVTouchEvent.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kIdle = "aniIdle01";
constexpr const char* kIdlePass = "aniIdle03";
constexpr const char* kSpecial1 = "aniSpecial01";
constexpr const char* kSpecial2 = "aniSpecial02";
constexpr const char* kEyeReturnKey = "eyeMoveBack";
constexpr const char* kZombieHead = "zombieHead";
constexpr const char* kSilentModelMark = "Leg";  // a model that shows only a leg says nothing
constexpr float kSpecialWaitMin = 3;  // seconds before a special when there is no idle
constexpr float kSpecialWaitMax = 5;
constexpr int kFirstSpecialPass = 7;  // a special may follow this idle pass at the earliest ...
constexpr int kLastSpecialPass = 10;  // ... and always follows this one

// Indexed by model number; entry 0 is an empty name.
constexpr std::array<const char*, PeopleModel::kVoiceCount> kVoiceNames{
    "", "vampire", "monster", "dragon", "zombie", "wolf", "primitiveman", "boy"};

constexpr const char* kTouchBlink = "aniTouchBlink";
constexpr const char* kTouchGiggle = "aniTouchGiggle";
constexpr const char* kTouchWince = "aniTouchWince";

// Parts of the skeleton that are not the patient, and the sore limbs, by the start of a slot name.
constexpr std::array<std::string_view, 3> kBedding{"pillow", "quilt", "sweat"};
constexpr std::array<std::string_view, 6> kLimbs{"arm", "sleeve", "hand", "leg", "thigh", "foot"};

bool startsWithAny(std::string_view name, const auto& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [name](std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
  });
}

bool onHead(const engine::skeleton::Bone* bone) {
  for (; bone; bone = bone->parent())
    if (bone->data().name == "head") return true;
  return false;
}

// Gestures after which the idle cycle starts again by itself.
constexpr std::array<const char*, 6> kBackToIdle{kIdlePass, "aniDrink", kSpecial1, kSpecial2,
                                                 "aniFart", "aniBlink"};

int storyModelNo() {
  // A story without a model entry gives model number 0.
  int story = GameManager::sharedGameManager()->getStoryId();
  StoryModel* model = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story);
  return model ? model->getModelId() : 0;
}

SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }

}  // namespace

PeopleModel* PeopleModel::create(const std::string& name) {
  return engine::createAutoreleased<PeopleModel>(name);
}

bool PeopleModel::init(const std::string& name) {
  modelName_ = name;
  modelNo_ = storyModelNo();
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  if (!buildSkeleton()) return false;
  allowSpecial_ = true;
  setIsScaleUp(true);
  setUpTouch();
  // Needs the skeleton from buildSkeleton and records the eye positions before any animation has
  // been started here.
  findEyeBones();
  for (const auto& animation : skeleton_->skeletonData().animations)
    animationNames_.push_back(animation->name());
  sounds()->addEffectBatch("voice_" + getHoleModelNmae() + "_");
  idleCount_ = 0;
  return true;
}

std::pair<std::string, std::string> PeopleModel::skeletonFiles(const std::string& name) {
  std::string base = "game/skeleton/" + name + "/" + name;
  return {base + ".json", base + ".atlas"};
}

bool PeopleModel::buildSkeleton() {
  auto [data, atlas] = skeletonFiles(modelName_);
  skeleton_ = QVSkeletonAnimation::createWithFile(data, atlas, 1.0f);
  if (!skeleton_) return false;
  skeleton_->setPosition({0, 0});
  skeleton_->setOnSkeletonCompleted(this, &PeopleModel::onSkeletonCompleted);
  addChild(skeleton_);
  return true;
}

// Every touch that no other node claims reaches the model, which never moves itself.
void PeopleModel::setUpTouch() {
  moveAble = true;
  noClickMoveEffect();
  setCustomizeTouchRect({0, 0, 1363, 768}, false);
  setOnTouchAble(this, &PeopleModel::onLayerTouchAble);
  setOnWillMoveTo(this, &PeopleModel::onLayerWillMoveTo);
  setOnTouchEnded(this, &PeopleModel::onLayerTouchEnded);
}

// The two vectors are filled together, so eyeOrigins_[i] always belongs to eyeBones_[i]. A rig may
// lack any of the three bones; those present still work.
void PeopleModel::findEyeBones() {
  eyeLeft_ = skeleton_->findBone("eyez");
  eyeRight_ = skeleton_->findBone("eyey");
  eyeMiddle_ = skeleton_->findBone("eyezhong");
  for (engine::skeleton::Bone* bone : {eyeLeft_, eyeRight_, eyeMiddle_}) {
    if (!bone) continue;
    eyeBones_.push_back(bone);
    eyeOrigins_.push_back({bone->x, bone->y});
  }
}

void PeopleModel::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  // This model stays out of the idle cycle: "aniHitidle" loops on track 0 while "aniHit01" plays
  // once on track 1. continueAfter has no next step for "aniHitidle", so completions change
  // nothing.
  if (modelName_ != kZombieHead) {
    playIdleAni();
    return;
  }
  reset(false);
  skeleton_->playAnimation("aniHitidle", true, 0);
  skeleton_->playAnimation("aniHit01", false, 1);
}

// --- Small steps ---

void PeopleModel::play(const std::string& name, int mode) {
  skeleton_->playAnimation(name, false, 0);
  // A mode of 0 keeps the current mode, so a gesture can run without changing how the cycle goes
  // on.
  if (mode) setMode(mode);
}

// Removes all animations and returns the slots (with bones also the bones) to the setup pose.
void PeopleModel::reset(bool bones) {
  skeleton_->clearAllAnimation();
  if (bones) skeleton_->setBonesToSetupPose();
  skeleton_->setSlotsToSetupPose();
}

// The mode is the skeleton's mixin tag.
void PeopleModel::setMode(int mode) { skeleton_->QVBase::setUserTag(static_cast<float>(mode)); }

int PeopleModel::getMode() const { return static_cast<int>(skeleton_->QVBase::getUserTag()); }

bool PeopleModel::hasAnimation(const std::string& name) const {
  return std::find(animationNames_.begin(), animationNames_.end(), name) != animationNames_.end();
}

std::string PeopleModel::trackZeroAnimation() const {
  const engine::skeleton::TrackEntry* entry = skeleton_->getCurrent(0);
  // An empty name means nothing is on track 0, and onSkeletonCompleted then does nothing.
  return entry && entry->animation ? entry->animation->name() : std::string();
}

void PeopleModel::voiceRandom(const std::string& id) {
  // Keeps the id that was asked for, not which clip was picked for it.
  lastVoice_ = id;
  sounds()->playEffectRandom(id, false);
}

void PeopleModel::voiceExact(const std::string& id) {
  lastVoice_ = id;
  sounds()->playEffect(id, false);
}

std::string PeopleModel::voiceNameOf(int modelNo) {
  if (modelNo < 0 || modelNo >= kVoiceCount) return {};
  return kVoiceNames[static_cast<std::size_t>(modelNo)];
}

// --- Idle and special ---

void PeopleModel::playIdleAni() {
  reset(false);
  if (hasAnimation(kIdle)) {
    play(kIdle, kModelNormal);
  } else if (allowSpecial_) {
    runAction(engine::Sequence::create(
        QVActionDelayTimeRandom::create(kSpecialWaitMin, kSpecialWaitMax),
        engine::CallFunc::create([this] { playSpecialAni(); })));
  }
}

// Follows a finished "aniIdle01" without a reset. After "aniIdle03" the cycle goes through
// playIdleAni, so that variant does not come twice in a row.
void PeopleModel::playIdle02Ani() { play(QVUtils::randomInt(100) <= 39 ? kIdlePass : kIdle); }

// The mode lasts for one pass: when it ends, continueAfter calls playIdleAni, which sets
// kModelNormal again.
void PeopleModel::playIdleWithoutEyeMove() {
  reset(false);
  play(kIdle, kModelNoEyeMove);
}

void PeopleModel::playIdleWithoutSpecial() {
  skeleton_->clearAllAnimation();
  play(kIdle, kModelNoSpecial);
  // This flag, not the mode, keeps specials away for good, since a later playIdleAni sets the mode
  // back to kModelNormal. A special already queued would not test the flag, so the actions are
  // stopped too.
  allowSpecial_ = false;
  skeleton_->setSlotsToSetupPose();
  stopAllActions();  // a special waiting behind its random delay
}

void PeopleModel::playSpecialAni() {
  bool speaks = modelName_.find(kSilentModelMark) == std::string::npos;
  std::string id = "voice_" + getHoleModelNmae() + "_special";
  // With one special the voice is drawn from the common id; with two, the clip number has to match
  // the gesture, so the exact id is played.
  if (!hasAnimation(kSpecial2)) {
    play(kSpecial1);
    if (speaks) voiceRandom(id);
  } else if (QVUtils::randomInt(2) == 1) {
    play(kSpecial2);
    if (speaks) voiceExact(id + "02");
  } else {
    play(kSpecial1);
    if (speaks) voiceExact(id + "01");
  }
}

// --- Gestures ---

void PeopleModel::playHappyAni() {
  // Resets the bones as well, so nothing of an interrupted pose remains in the cheer.
  reset(true);
  skeleton_->stopAllActions();
  play("aniHappy");
  if (QVUtils::randomInt(100) <= 50)
    voiceRandom("voice_" + getHoleModelNmae() + "_win");
  else
    voiceRandom("voice_mibbo_tone");
}

// continueAfter knows no step after "aniWin", so its last pose stays until something else is
// played. The same holds for "aniOpen" and "aniPain".
void PeopleModel::playWinAni() {
  reset(false);
  play("aniWin");
  voiceRandom("voice_" + getHoleModelNmae() + "_win");
}

void PeopleModel::playOpenMouthAni() {
  reset(false);
  play("aniOpen");
  voiceRandom("voice_" + getHoleModelNmae() + "_open");
}

void PeopleModel::playCloseMouthAni(bool backToIdle) {
  // No reset here, so the mouth closes from its open pose. The mode decides what follows:
  // kModelNormal returns to idle, kModelMouthHeld keeps the last pose.
  play("aniClose", backToIdle ? kModelNormal : kModelMouthHeld);
}

void PeopleModel::playDrinkAni() {
  play("aniDrink");
  voiceRandom("voice_" + getHoleModelNmae() + "_drink");
}

void PeopleModel::playBlinkAni() {
  reset(false);
  play("aniBlink", kModelNormal);
}

void PeopleModel::playPainAni() {
  reset(false);
  play("aniPain");
  voiceRandom("voice_" + getHoleModelNmae() + "_pain");
}

void PeopleModel::playBartAni() {
  reset(false);
  play("aniFart");
}

void PeopleModel::stopAni() {
  reset(true);
  // Makes onSkeletonCompleted ignore every completion until another mode is set, as playIdleAni
  // does.
  setMode(kModelStopped);
}

// --- Completion ---

void PeopleModel::onSkeletonCompleted(QVSkeletonAnimation*, int track) {
  if (track == kReactionTrack) {
    skeleton_->clearTrack(kReactionTrack);
    return;
  }
  std::string name = trackZeroAnimation();
  if (name.empty() || getMode() == kModelStopped) return;
  if (name == kIdle && allowSpecial_) {
    ++idleCount_;
    if (idleCount_ >= kFirstSpecialPass &&
        (idleCount_ >= kLastSpecialPass || QVUtils::randomInt(2) == 0)) {
      playSpecialAni();
      idleCount_ = 0;
      return;
    }
  }
  continueAfter(name);
}

// The next step of the cycle after the named animation; false when the last pose stays.
bool PeopleModel::continueAfter(const std::string& name) {
  // Evaluated before the plain idle test below, because "aniIdle01" in kModelNoEyeMove must go
  // through playIdleAni to get its normal mode back.
  bool backToIdle = name == "aniHappy" || (name == "aniClose" && getMode() == kModelNormal) ||
                    (name == kIdle && getMode() == kModelNoEyeMove) ||
                    std::find(kBackToIdle.begin(), kBackToIdle.end(), name) != kBackToIdle.end();
  if (backToIdle) {
    playIdleAni();
    return true;
  }
  if (name == kIdle) {
    playIdle02Ani();
    return true;
  }
  return false;
}

// --- Touch reactions ---

// One reaction at a time; the giggle and the wince speak (a model that shows only a leg does not).
void PeopleModel::reactToTouch(engine::Vec2 point) {
  std::string reaction = reactionAt(point);
  if (reaction.empty() || isReacting() || !hasAnimation(reaction)) return;
  skeleton_->playAnimation(reaction, false, kReactionTrack);
  if (modelName_.find(kSilentModelMark) != std::string::npos) return;
  if (reaction == kTouchGiggle) voiceRandom("voice_" + getHoleModelNmae() + "_special");
  if (reaction == kTouchWince) voiceRandom("voice_" + getHoleModelNmae() + "_pain");
}

const engine::skeleton::Slot* PeopleModel::bodyPartAt(engine::Vec2 point) const {
  engine::Vec2 local = skeleton_->convertToNodeSpace(point);
  const engine::skeleton::Slot* slot = skeleton_->skeleton().slotAt(local);
  return slot && !startsWithAny(slot->data().name, kBedding) ? slot : nullptr;
}

std::string PeopleModel::reactionAt(engine::Vec2 point) const {
  const engine::skeleton::Slot* slot = bodyPartAt(point);
  if (!slot) return {};
  if (!inIdleCycle() || onHead(&slot->bone())) return kTouchBlink;
  return startsWithAny(slot->data().name, kLimbs) ? kTouchWince : kTouchGiggle;
}

bool PeopleModel::isReacting() const { return skeleton_->getCurrent(kReactionTrack) != nullptr; }

// Idling: a reaction may move the mouth and the body. A tool's gesture (an open mouth, a held or
// stopped pose) keeps them, and the reaction is only a blink.
bool PeopleModel::inIdleCycle() const {
  std::string name = trackZeroAnimation();
  if (getMode() == kModelStopped) return false;
  return name == kIdle || name == kIdlePass || name == kSpecial1 || name == kSpecial2;
}

// --- Eyes ---

void PeopleModel::onLayerTouchAble(engine::Node*, void* data) {
  unschedule(kEyeReturnKey);
  auto* touch = static_cast<engine::Touch*>(data);
  if (!touch) return;
  lookAt(touch->getLocation());
  reactToTouch(touch->getLocation());
}

bool PeopleModel::onLayerWillMoveTo(engine::Node*, void* data) {
  auto* event = static_cast<QVTouchEvent*>(data);
  if (event && event->touch) lookAt(event->touch->getLocation());
  // Refuses the move: the finger only steers the eyes and the layer stays in place.
  return false;
}

void PeopleModel::onLayerTouchEnded(engine::Node*, void*) {
  // Repeats until eyeMoveBack finds no eye left to move and removes the timer itself.
  schedule(kEyeReturnKey, [this](float dt) { eyeMoveBack(dt); }, kEyeReturnInterval);
}

// Each eye moves up to kEyeTravel units towards the finger (world point). The offset is turned
// into the space of the eye's parent bone, so the eye follows the finger whatever rotation or
// mirroring the rig has; its length stays in skeleton units. A finger right on the eye leaves it.
void PeopleModel::lookAt(engine::Vec2 point) {
  engine::Vec2 t = convertToNodeSpace(point);
  for (std::size_t i = 0; i < eyeBones_.size(); ++i) {
    engine::skeleton::Bone* bone = eyeBones_[i];
    engine::Vec2 w = bone->worldPosition();
    float distance = std::hypot(t.x - w.x, t.y - w.y);
    // The shift grows with the distance up to kEyeReach: a finger at half that distance moves the
    // eye half of kEyeTravel, one beyond it the full kEyeTravel. The test for 0 avoids a division
    // by zero.
    float k = distance > 0 ? std::min(distance, kEyeReach) / kEyeReach * kEyeTravel / distance : 0;
    engine::Vec2 offset = inParentSpace(bone, {(t.x - w.x) * k, (t.y - w.y) * k});
    // Set from the recorded origin rather than added to the current place, so repeated touch moves
    // do not pile up.
    bone->x = eyeOrigins_[i].x + offset.x;
    bone->y = eyeOrigins_[i].y + offset.y;
  }
}

// A skeleton-space offset in the bone's parent space, at the same length.
engine::Vec2 PeopleModel::inParentSpace(const engine::skeleton::Bone* bone, engine::Vec2 offset) {
  const engine::skeleton::Bone* parent = bone->parent();
  float length = std::hypot(offset.x, offset.y);
  if (!parent || length == 0) return offset;
  // Converting two points and subtracting them cancels the parent's position and leaves only its
  // rotation, scale and mirroring.
  engine::Vec2 from = parent->worldToLocal(bone->worldPosition());
  engine::Vec2 to = parent->worldToLocal({bone->worldX + offset.x, bone->worldY + offset.y});
  engine::Vec2 local{to.x - from.x, to.y - from.y};
  float localLength = std::hypot(local.x, local.y);
  if (localLength == 0) return offset;
  // Restores the length. Under a parent scaled by 2, an offset of 6 becomes 3 in local units and
  // is multiplied by 6 / 3 back to 6.
  return {local.x * length / localLength, local.y * length / localLength};
}

// One unit per tick back towards the origin, per coordinate; offsets below one unit stay.
void PeopleModel::eyeMoveBack(float) {
  bool moving = false;
  for (std::size_t i = 0; i < eyeBones_.size(); ++i) {
    engine::skeleton::Bone* bone = eyeBones_[i];
    float ex = bone->x - eyeOrigins_[i].x;
    float ey = bone->y - eyeOrigins_[i].y;
    if (std::fabs(ex) < 1 && std::fabs(ey) < 1) continue;
    moving = true;
    if (ex >= 1) bone->x -= 1;
    if (ex <= -1) bone->x += 1;
    if (ey >= 1) bone->y -= 1;
    if (ey <= -1) bone->y += 1;
  }
  // Only a tick on which no eye moved ends the timer, so an eye with a longer way back still gets
  // home.
  if (!moving) unschedule(kEyeReturnKey);
}
