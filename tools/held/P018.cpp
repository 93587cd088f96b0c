/*
 * Cools swellings on a timer rather than on moves: a tick, scheduled at pick-up and ended on
 * letting go, finds the swelling under the pack and takes 1 off its strength, shown as shrinking.
 * cooling_ remembers the current swelling, so the looping sound and sparkles start once on arrival
 * and stop when the pack moves off.
 */
#include "tools/held/P018.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/Bone.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P018, 18);

namespace {
constexpr const char* kCoolKey = "cool";
constexpr int kSparkleZOrder = 5;
}  // namespace

P018::P018() : PBase(kFloor) {
  // The scale starts just under 1 and would reach 0 at a strength of 1.
  getMarks().setShow([](engine::Node* swelling, float cold) { swelling->setScale((cold - 1) / kCold); });
  getMarks().setFadeOut([](engine::Node* swelling) {
    // Keeps the width that the shrinking left and takes only the height to 0.
    return engine::ScaleTo::create(kFlattenSeconds, swelling->getScaleX(), 0);
  });
}

void P018::initDisease() {
  RandomBones::Bones bones = findBones("bigswollen");
  if (bones.size() > kMaxSwellings) bones.resize(kMaxSwellings);
  for (engine::skeleton::Bone* bone : bones) {
    std::string picture =
        QVUtils::stringAddInt("game/treat/bigSwallow/bigSwallow", RandomBones::between(1, 3), 2) + ".png";
    if (DiseaseSprite* swelling = addMark(picture, bone->data().name, kPatientMarkZOrder))
      getMarks().add(swelling, kCold);
  }
}

void P018::onPickedUp() {
  schedule(kCoolKey, [this](float dt) { cool(dt); }, kTickSeconds);
  resumeSchedulerAndActions();  // the tool is outside the running scene
}

void P018::onLetGo() {
  unschedule(kCoolKey);
  stopCooling();
}

// One tick of the held pack: the swelling under it gets colder.
void P018::cool(float) {
  engine::Node* swelling = markUnder(worldRect(getHotSpot()));
  // Covers moving off as well as moving straight to another swelling, whose own effects then start
  // below.
  if (swelling != cooling_) stopCooling();
  if (!swelling) return;
  if (!cooling_) startCooling(swelling);
  FadingMarks::Stroke result = getMarks().stroke(swelling, 1);
  if (result == FadingMarks::Stroke::kWeaker) return;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p18_2");
  if (result == FadingMarks::Stroke::kCured) stopCooling();  // all cured: the pack was let go
}

void P018::startCooling(engine::Node* swelling) {
  cooling_ = swelling;
  engine::Node* spot = getHotSpot();
  sparkles_ = addParticles("particles/ice.plist", spot, {spot->getContentSize().width / 2, 0}, kSparkleZOrder);
  // Held until stopCooling, which still uses the pointer even if the system has left its parent by
  // then.
  if (sparkles_) sparkles_->retain();
  int id = SoundConfig::sharedSoundConfig()->playEffect("sfx_p18_1", true);
  coldSound_ = static_cast<unsigned>(id);
  // A negative id means that no sound started; the flag keeps this, as the unsigned id cannot.
  coldSoundPlaying_ = id >= 0;
}

// A second call finds everything cleared and does nothing more. This matters because curing the
// last swelling lets the pack go, and cool may then call this again.
void P018::stopCooling() {
  cooling_ = nullptr;
  if (sparkles_) {
    sparkles_->stopSystem();
    sparkles_->release();
    sparkles_ = nullptr;
  }
  if (coldSoundPlaying_) QVUtils::stopEffect(coldSound_);
  coldSoundPlaying_ = false;
}
