/*
 * Runs a drip treatment in a close-up, with stage_ deciding what each event may do. Landing on the
 * swelling opens the close-up, a tap on the bag connects the tube, and after a short wait a
 * scheduled drip empties the gauge. Both endings meet in onCloseUpClosed, which tells them apart
 * by the stage: kCured heals the swelling, anything else puts the close-up back to its start.
 */
#include "tools/target/P027.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P027, 27);

namespace {
constexpr int kSwellingZOrder = 100;
constexpr const char* kDripKey = "drip";
constexpr float kDripInterval = 1 / 30.0f;
constexpr float kOpenSeconds = 0.3f;  // the close-up's entrance
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// --- Building ---

void P027::initDisease() {
  PeopleModel* model = getModel();
  if (!model || !model->getSkeleton() || !model->getSkeleton()->findBone(kBone)) return;
  swelling_ = DiseaseSprite::create("game/treat/bigSwallow/bigSwallow01.png", model);
  if (!swelling_) return;
  swelling_->setBoneName(kBone);
  swelling_->update(0);
  model->addChild(swelling_, kSwellingZOrder);
}

bool P027::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  initCloseUp();
  return true;
}

std::string P027::pictureOf(const std::string& modelName) {
  return QVUtils::startWith(modelName, "zombie") ? "zombie" : "vampire";
}

void P027::initCloseUp() {
  closeUp_ = ToolPopup::create(getRoom(), "game/json/p27_pop.json");
  if (!closeUp_) return;
  QVLayerJson* layout = closeUp_->getLayout();
  if (QVSprite* back = layout->getSubSpriteByKey("back"); back && getModel())
    back->loadSpriteTexture("game/treat/popups/" + pictureOf(getModel()->getModelName()) + ".png", false);
  gauge_ = replaceByBar(layout->getSubNodeByKey("gauge"), kGaugeTag);
  if (gauge_) {
    // Midpoint at the bottom and change along y only: the bar keeps its full width and shrinks
    // towards its lower edge.
    gauge_->setMidpoint({0, 0});
    gauge_->setBarChangeRate({0, 1});  // the liquid sinks from the top
  }
  arrow_ = layout->getSubNodeByKey("arrow");
  tube_ = layout->getSubNodeByKey("tube");
  if (QVBase* bag = QVBase::convertToQVBase(getBag())) {
    bag->setOnClick(this, &P027::onBagClick);
    closeUp_->raiseAboveDialog("bag");
  }
  closeUp_->setOnClosed([this](ToolPopup*) { onCloseUpClosed(); });
  // The same reset serves the first opening and the one after an early closing, so both start with
  // a full gauge, no tube and a bobbing arrow.
  resetCloseUp();
}

QVSprite* P027::getBag() const { return closeUp_ ? closeUp_->getLayout()->getSubSpriteByKey("bag") : nullptr; }

void P027::resetCloseUp() {
  if (gauge_) gauge_->setPercentage(100);
  if (tube_) tube_->setVisible(false);
  if (!arrow_) return;
  arrow_->setVisible(true);
  // Without this a second reset would add another endless bob to the one still running.
  arrow_->stopAllActions();
  auto* bob = engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 15}), engine::MoveBy::create(0.3f, {0, -15}));
  arrow_->runAction(engine::RepeatForever::create(bob));
}

// --- On the patient ---

engine::Node* P027::tipTarget() { return stage_ == kCured ? nullptr : swelling_; }

engine::Node* P027::findTarget() {
  if (stage_ == kCured || !closeUp_ || !touching(getHotSpot(), swelling_)) return nullptr;
  return swelling_;
}

void P027::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), 0.2f);
  stage_ = kWaiting;
  closeUp_->open();
}

// --- In the close-up ---

void P027::onBagClick(engine::Node*, void*) {
  // A second tap finds the stage already past kWaiting and is ignored, so the drip is not started
  // twice.
  if (stage_ != kWaiting || !closeUp_->isOpen()) return;
  stage_ = kConnected;
  playSound("sfx_p27_1");
  if (arrow_) {
    arrow_->stopAllActions();
    arrow_->setVisible(false);
  }
  if (tube_) tube_->setVisible(true);
  callLater(kOpenSeconds, [this] {
    // If the close-up was closed during the wait, onCloseUpClosed has set the stage back to
    // kWaiting and no drip may start.
    if (stage_ != kConnected) return;
    stage_ = kDripping;
    drippedSeconds_ = 0;
    int id = SoundConfig::sharedSoundConfig()->playEffect("sfx_p27_2", true);
    dripSound_ = static_cast<unsigned>(id);
    // A negative id means that no sound started. The unsigned copy cannot show that, hence the
    // separate flag, which is checked before stopping the looped sound.
    dripSoundPlaying_ = id >= 0;
    schedule(kDripKey, [this](float dt) { drip(dt); }, kDripInterval);
    resumeSchedulerAndActions();
  });
}

void P027::drip(float dt) {
  drippedSeconds_ += dt;
  // The share left comes from the time added up, not from a count of ticks: after 2 of 5 seconds
  // it is 0.6 and the gauge shows 60. A last tick past 5 seconds is held at 0.
  float left = std::max(0.0f, 1 - drippedSeconds_ / kDripSeconds);
  if (gauge_) gauge_->setPercentage(100 * left);
  if (left <= 0) finishDrip();
}

void P027::finishDrip() {
  unschedule(kDripKey);
  if (dripSoundPlaying_) QVUtils::stopEffect(dripSound_);
  dripSoundPlaying_ = false;
  playSound("sfx_p27_3");
  // This must be set before close(), since onCloseUpClosed reads the stage and would otherwise
  // treat the finished drip as broken off.
  stage_ = kCured;
  closeUp_->close();
}

void P027::onCloseUpClosed() {
  if (stage_ != kCured) {  // closed by the button before the bag was empty
    // The drip and its looped sound may still be running here, or may not have begun; both are
    // ended before the stage goes back, so the gauge does not go on sinking after the reset.
    unschedule(kDripKey);
    if (dripSoundPlaying_) QVUtils::stopEffect(dripSound_);
    dripSoundPlaying_ = false;
    stage_ = kWaiting;
    resetCloseUp();
    releasePatient();
    glideHome();
    return;
  }
  // The swelling shrinks to nothing in half a second and is then hidden, not removed, so the calls
  // below can still use it as their place.
  swelling_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 0), engine::Hide::create()));
  playFinishOneTreatAni(swelling_);
  releasePatient();
  glideHome();
  playFinishAllTreatAni(swelling_->getPosition());
}
