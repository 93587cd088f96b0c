/*
 * Puts broken glasses on the patient and swaps their picture for that of a chosen lens. findTarget
 * lets the tool land on them and onTargetReached opens the list; then control splits. A choice
 * runs through onLensChosen and, after a delay, repair; a list closed without one ends in
 * onListClosed. Each branch has to release the patient and send the tool home itself.
 */
#include "tools/target/P008.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/ToolItemPopup.h"

MIBBO_REGISTER_TOOL(P008, 8);

namespace {
constexpr int kGlassesZOrder = 110;
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

void P008::initDisease() {
  PeopleModel* model = getModel();
  if (!model || !model->getSkeleton() || !model->getSkeleton()->findBone(kBone)) return;
  glasses_ = DiseaseSprite::create(kBrokenFile, model);
  if (!glasses_) return;
  glasses_->setBoneName(kBone);
  glasses_->rotateWithBone(true);
  glasses_->update(0);
  fitToEyes();
  model->addChild(glasses_, kGlassesZOrder);
}

// The lenses (30 % and 70 % across the picture) over the eyes, on small and big heads alike.
void P008::fitToEyes() {
  QVSkeletonAnimation* skeleton = getModel()->getSkeleton();
  engine::skeleton::Bone* left = skeleton->findBone("eyez");
  engine::skeleton::Bone* right = skeleton->findBone("eyey");
  // The lens centres lie 0.7 - 0.3 = 0.4 of the width apart. In a picture 200 wide that is 80, so
  // eyes 100 apart give a scale of 1.25. With an eye bone missing the scale is left alone.
  float lenses = glasses_->getContentSize().width * 0.4f;
  if (!left || !right || lenses <= 0) return;
  float apart = (left->worldPosition() - right->worldPosition()).length();
  if (apart > 0) glasses_->setScale(apart / lenses);
}

bool P008::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  lensList_ = ToolItemPopup::create(room, itemListOf(getToolNo()));
  if (!lensList_) return true;
  lensList_->setOnChosen([this](int number, QVSprite* lens) { onLensChosen(number, lens); });
  lensList_->setOnClosed([this](ToolPopup*) { onListClosed(); });
  return true;
}

engine::Node* P008::tipTarget() { return glasses_; }

engine::Node* P008::findTarget() {
  if (repaired_ || !lensList_ || !touching(getHotSpot(), glasses_)) return nullptr;
  return glasses_;
}

void P008::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), 0.2f);
  lensList_->open();
}

void P008::onListClosed() {
  // 0 means nothing was chosen. After a choice repair() does the release and the trip home, which
  // must not happen before the glasses change.
  if (lensList_->getChosen() == 0) {
    releasePatient();
    glideHome();
  }
}

void P008::onLensChosen(int, QVSprite* lens) {
  playSound("sfx_p08_1");
  // Held as a string, so the delayed call does not depend on the lens sprite.
  std::string lensFile = lens->getSpriteFileName();
  callLater(kRepairDelay, [this, lensFile] { repair(lensFile); });
}

void P008::repair(const std::string& lensFile) {
  repaired_ = true;
  playSound("sfx_p08_2");
  glasses_->loadSpriteTexture(lensFile, false);
  // The pulse is relative to the scale set by fitToEyes: 1.25 swells to 1.5 and returns.
  float fitted = glasses_->getScale();
  glasses_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f * fitted),
                                               engine::ScaleTo::create(0.2f, fitted)));
  playFinishOneTreatAni(glasses_);
  releasePatient();
  glideHome();
  playFinishAllTreatAni(glasses_->getPosition());
}
