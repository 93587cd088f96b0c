/*
 * Cuts tufts of hair with a single touch each and animates both the blades and the falling hair.
 * initDisease() lists the tufts in the marks and hands them flyOff() as their fade-out, so rub()
 * only has to stroke a tuft at full strength. The blades rest open and each snip returns them
 * there.
 */
#include "tools/held/P041.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Bone.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P041, 41);

namespace {
constexpr int kHairZOrder = 121;
constexpr float kHairSeconds = 0.3f;
constexpr float kSnipSeconds = 0.08f;
constexpr float kFallTurn = 90;
const engine::Vec2 kFlyWithoutBone{30, 60};
}  // namespace

bool P041::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  back_ = getToolLayout()->getSubNodeByKey("back");
  front_ = getToolLayout()->getSubNodeByKey("front");
  openBlades();
  return true;
}

void P041::initDisease() {
  getMarks().setFadeOut([this](engine::Node* tuft) { return flyOff(tuft); });
  for (engine::skeleton::Bone* bone : RandomBones::pick(findBones("hair"), kMostTufts)) {
    const std::string& name = bone->data().name;
    // Each tuft's picture carries the name of its bone, so a new hair bone needs a picture of the
    // same name.
    if (DiseaseSprite* tuft = addMark("game/treat/hair/" + name + ".png", name, kTuftZOrder))
      getMarks().add(tuft);
  }
}

void P041::onToolRestored(engine::Node*) { openBlades(); }

void P041::rub(engine::Node* tuft) {
  // A rub inside the limiter's interval does nothing at all: no sound, no hair and no cut.
  if (!snips_.pass()) return;
  snip();
  const char* hair = getModel()->getModelName() == "monsterHead" ? "particles/hair1.plist"
                                                                  : "particles/hair2.plist";
  addParticles(hair, getModel(), inPatient(tuft), kHairZOrder, kHairSeconds);
  getMarks().stroke(tuft, FadingMarks::kFullStrength);
}

void P041::snip() {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p41_1");
  for (auto [blade, side] : {std::pair{back_, -1.0f}, std::pair{front_, 1.0f}}) {
    if (!blade) continue;
    // Snips may come every 25 ms while closing and opening takes 160 ms, so the last swing may
    // still be running. RotateTo aims at fixed angles, so a swing cut short still ends at -14 or
    // 14 degrees.
    blade->stopAllActions();
    blade->runAction(engine::Sequence::create(engine::RotateTo::create(kSnipSeconds, 0),
                                              engine::RotateTo::create(kSnipSeconds, side * kBladeOpen)));
  }
}

void P041::openBlades() {
  if (back_) back_->setRotation(-kBladeOpen);
  if (front_) front_->setRotation(kBladeOpen);
}

// The cut tuft leaves its bone, flies to its "_to" bone and falls, turning, while it fades.
engine::FiniteTimeAction* P041::flyOff(engine::Node* tuft) {
  auto* mark = static_cast<DiseaseSprite*>(tuft);
  // The target must be found before the bone name is cleared below, as its name is built from it:
  // "hair1" looks for "hair1_to".
  engine::Vec2 to = targetOf(mark->getBoneName() + "_to", mark->getPosition());
  mark->setBoneName("");  // no bone of that name: it stays where it is put
  float seconds = kFlySeconds + kFallSeconds;
  // The path (0.3 s flying, 0.7 s falling) runs beside the turn and the fade, which both last the
  // full second.
  return engine::Spawn::create(
      engine::Sequence::create(engine::MoveTo::create(kFlySeconds, to),
                               engine::MoveBy::create(kFallSeconds, engine::Vec2{0, -kFallDrop})),
      engine::RotateBy::create(seconds, kFallTurn), engine::FadeOut::create(seconds));
}

engine::Vec2 P041::targetOf(const std::string& bone, engine::Vec2 from) const {
  QVSkeletonAnimation* skeleton = getModel()->getSkeleton();
  engine::skeleton::Bone* found = skeleton ? skeleton->findBone(bone) : nullptr;
  // Without the bone a tuft at (100, 200) flies to (130, 260) and then falls to (130, 0).
  if (!found) return from + kFlyWithoutBone;
  return skeleton->getPosition() + found->worldPosition();
}
