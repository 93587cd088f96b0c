/*
 * Shrinks the clouds over the patient's feet, using their particle start size as the strength of
 * each mark. addFoot() lists a foot with that size, rub() strokes it down, and the callbacks set
 * in the constructor turn the remaining strength back into particle sizes and end the clouds. The
 * clouds are found again by their tag on the foot.
 */
#include "tools/held/P044.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_TOOL(P044, 44);

namespace {
constexpr int kMistZOrder = 5;
constexpr float kMistSeconds = 0.15f;
}  // namespace

P044::P044() : PBase(kFloor) {
  // Start and end sizes shrink together: the end keeps its distance to the start.
  getMarks().setShow([](engine::Node* foot, float startSize) {
    engine::ParticleSystem* clouds = cloudsOf(foot);
    if (!clouds) return;
    // Read afresh on each call: sizes 60 and 80 become 50 and 70 after one spray. If the end is
    // the smaller, 50 and 30, a start of 10 would give -10, so the end stops at 0.
    float endOffset = clouds->getEndSize() - clouds->getStartSize();
    clouds->setStartSize(startSize);
    clouds->setEndSize(std::max(0.0f, startSize + endOffset));
  });
  getMarks().setFadeOut([](engine::Node* foot) {
    // No new particles are born while the foot's picture fades.
    if (engine::ParticleSystem* clouds = cloudsOf(foot)) clouds->stopSystem();
    return engine::FadeOut::create(FadingMarks::kFadeSeconds);
  });
}

engine::ParticleSystem* P044::cloudsOf(engine::Node* foot) {
  return foot ? dynamic_cast<engine::ParticleSystem*>(foot->getChildByTag(kCloudsTag)) : nullptr;
}

void P044::initDisease() {
  addFoot("foot1");
  addFoot("foot2");
}

void P044::addFoot(const char* bone) {
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  // A patient without this bone simply has no such foot to treat.
  if (!skeleton || !skeleton->findBone(bone)) return;
  DiseaseSprite* foot = addMark("game/treat/shot/foot.png", bone, kPatientMarkZOrder);
  if (!foot) return;
  engine::Vec2 middle{foot->getContentSize().width / 2, foot->getContentSize().height / 2};
  engine::ParticleSystem* clouds = addParticles("particles/foot.plist", foot, middle, 0);
  if (!clouds) return;
  clouds->setTag(kCloudsTag);
  // A start size of 35 takes four sprays: 25, 15, 5, then below the floor.
  getMarks().add(foot, clouds->getStartSize());
}

void P044::rub(engine::Node* foot) {
  if (!sprays_.pass()) return;
  spray();
  getMarks().stroke(foot, kSprayShrink);
}

void P044::spray() {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p44_1");
  engine::Node* mist = getHotSpot();
  // The mist hangs on the hot spot, so it follows the can as it moves.
  addParticles("particles/shot.plist", mist, {0, 0}, kMistZOrder, kMistSeconds);
}
