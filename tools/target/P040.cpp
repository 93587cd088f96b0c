/*
 * Turns a sideways drag of the plunger into whole steps of medicine that can only go up. The icon
 * reaching the mark opens the close-up; there onPushTouchAble stores the grip, onPushWillMoveTo
 * converts the finger's position to a step number and giveStep redraws plunger, liquid and marker
 * from step_. The last step starts two timed stages, a wait and then withdraw(), which closes the
 * close-up. However it was closed, onCloseUpClosed frees the patient, and it reports the cure only
 * when step_ has reached kSteps.
 */
#include "tools/target/P040.h"

#include <algorithm>
#include <cmath>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P040, 40);

namespace {
constexpr int kTargetZOrder = 100;
constexpr const char* kEmptyMarker = "game/ui/arrowSmall_empty.png";
constexpr const char* kFullMarker = "game/ui/arrowSmall_full.png";
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// --- Building ---

void P040::initDisease() {
  PeopleModel* model = getModel();
  if (!model || !model->getSkeleton() || !model->getSkeleton()->findBone(kBone)) return;
  target_ = DiseaseSprite::create(kTargetFile, model);
  if (!target_) return;
  target_->setBoneName(kBone);
  target_->update(0);
  model->addChild(target_, kTargetZOrder);
}

bool P040::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  initCloseUp();
  return true;
}

void P040::initCloseUp() {
  closeUp_ = ToolPopup::create(getRoom(), "game/json/p40_pop.json");
  if (!closeUp_) return;
  QVLayerJson* layout = closeUp_->getLayout();
  liquid_ = layout->getSubSpriteByKey("liquid");
  hint_ = layout->getSubNodeByKey("tip");
  for (int number = 1; number <= kSteps; ++number)
    if (QVSprite* marker = layout->getSubSpriteByKey(QVUtils::stringAddInt("arrow", number, 2)))
      markers_.push_back(marker);
  push_ = layout->getSubSpriteByKey("push");
  if (push_) {
    push_->setOnTouchAble(this, &P040::onPushTouchAble);
    push_->setOnWillMoveTo(nullptr, &P040::onPushWillMoveTo);
    push_->setOnTouchEnded(nullptr, &P040::onPushTouchEnded);
    push_->moveAble = true;
    // The rest position saved here, like the liquid's scale below, is the base giveStep computes
    // from, so it must be taken before the first step.
    push_->saveCurrentPosition();
    closeUp_->raiseAboveDialog("push");
  }
  if (liquid_) liquid_->saveCurrentScale();
  if (hint_) {
    auto* bob = engine::Sequence::create(engine::MoveBy::create(0.3f, {-15, 0}), engine::MoveBy::create(0.3f, {15, 0}));
    hint_->runAction(engine::RepeatForever::create(bob));
  }
  closeUp_->setOnClosed([this](ToolPopup*) { onCloseUpClosed(); });
}

QVSprite* P040::getMarker(int number) const {
  if (number < 1 || number > static_cast<int>(markers_.size())) return nullptr;
  return markers_[static_cast<std::size_t>(number - 1)];
}

// --- On the patient ---

engine::Node* P040::tipTarget() { return step_ < kSteps ? target_ : nullptr; }

engine::Node* P040::findTarget() {
  if (step_ >= kSteps || !closeUp_ || !touching(getHotSpot(), target_)) return nullptr;
  return target_;
}

void P040::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), 0.2f);
  closeUp_->open();
}

// --- The plunger ---

void P040::onPushTouchAble(engine::Node* node, void* data) {
  if (step_ >= kSteps) return;
  // Keeping the grip's offset stops the plunger's reading from jumping to the finger: gripped at
  // 230 with the plunger at 200, grab_ is 30.
  grab_ = touchInParent(node, static_cast<engine::Touch*>(data)).x - node->getPositionX();
}

bool P040::onPushWillMoveTo(engine::Node* node, void* data) {
  if (step_ >= kSteps || !closeUp_->isOpen()) return false;
  float finger = touchInParent(node, touchOfEvent(data)).x - grab_;
  // Measured from the rest position, not the current one: rest 200 and finger 140 give 60, and
  // floor(60 / 25) is 2 steps. A pull to the right gives a negative number, which is clamped to 0.
  float pushed = push_->getSavedPosition().x - finger;
  pushTo(std::clamp(static_cast<int>(std::floor(pushed / kStepUnits)), 0, kSteps));
  return false;
}

void P040::onPushTouchEnded(engine::Node*, void*) {}

// A fast drag may cross several steps at once, and each is given in turn. A smaller number does
// nothing, so medicine given is not taken back.
void P040::pushTo(int steps) {
  while (step_ < steps) giveStep();
}

void P040::giveStep() {
  ++step_;
  playSound("sfx_p40_1");
  if (hint_) {
    hint_->stopAllActions();
    hint_->setVisible(false);
  }
  push_->setPosition(push_->getSavedPosition() - engine::Vec2{kStepUnits * static_cast<float>(step_), 0});
  // Scaled from the saved height, not the current one: step 2 leaves 1 - 0.4 = 0.6 of it.
  if (liquid_) liquid_->setScaleY(liquid_->getSavedScaleY() * (1 - 0.2f * static_cast<float>(step_)));
  if (QVSprite* marker = getMarker(step_)) marker->loadSpriteTexture(kFullMarker, false);
  if (step_ < kSteps) return;
  playSound("sfx_p40_2");
  callLater(kWithdrawDelay, [this] { withdraw(); });
}

void P040::withdraw() {
  if (!closeUp_->isOpen()) return;  // closed during the wait: the cure is already reported
  playSound("sfx_p40_3");
  QVLayerJson* layout = closeUp_->getLayout();
  for (const char* key : {"syringe", "push", "liquid"})
    if (engine::Node* part = layout->getSubNodeByKey(key))
      part->runAction(engine::MoveBy::create(kWithdrawSeconds, {50, -50}));
  callLater(kWithdrawSeconds, [this] { closeUp_->close(); });
}

void P040::onCloseUpClosed() {
  releasePatient();
  glideHome();
  // A close-up closed too early ends here with step_ kept; a completed tool does not report its
  // cure again.
  if (step_ < kSteps || getIsCompleted()) return;
  playFinishOneTreatAni(target_);
  playFinishAllTreatAni(target_->getPosition());
}
