/*
 * Treats a fever with an ice bag, with stage_ moving from kFever through kCooling and kBagOut to
 * kCured. Dropping the icon on the anchor opens the list of bags; a choice lays the bag on the
 * patient and starts a timer that fades the fever. When the timer ends, the tray rises and the bag
 * can be dragged into it, which completes the cure. The drag handlers check stage_ first, so a
 * touch at the wrong stage does nothing.
 */
#include "tools/target/P002.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolItemPopup.h"
#include "tools/parts/ToolTray.h"

MIBBO_REGISTER_TOOL(P002, 2);

namespace {
constexpr int kAnchorZOrder = 120;
constexpr int kBagZOrder = 130;
constexpr int kHeldBagZOrder = 500;
constexpr int kProgressZOrder = 20;
constexpr const char* kCoolKey = "cool";
constexpr float kCoolInterval = 1 / 30.0f;
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// --- Building ---

void P002::initDisease() {
  PeopleModel* model = getModel();
  if (!model || !model->getSkeleton() || !model->getSkeleton()->findBone(kBone)) return;
  anchor_ = DiseaseSprite::create("game/treat/bag/empty.png", model);
  if (!anchor_) return;
  anchor_->setBoneName(kBone);
  anchor_->update(0);
  model->addChild(anchor_, kAnchorZOrder);
  engine::Vec2 middle{anchor_->getContentSize().width / 2, anchor_->getContentSize().height / 2};
  feverPicture_ = QVSprite::create("game/treat/fever.png");
  if (feverPicture_) {
    feverPicture_->setPosition(middle);
    anchor_->addChild(feverPicture_, 1);
  }
  feverParticles_ = addParticles("particles/fever.plist", anchor_, middle, 2);
  if (feverParticles_) {
    // feverParticles_ is used until the cooling ends, so the system must not remove itself before
    // that.
    feverParticles_->setAutoRemoveOnFinish(false);
    // The full sizes are kept because showCooling scales from them; scaling the current size on
    // each tick would compound the shrinking.
    particleStartSize_ = feverParticles_->getStartSize();
    particleEndSize_ = feverParticles_->getEndSize();
  }
}

bool P002::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  initTray();
  initProgress();
  bagList_ = ToolItemPopup::create(room, itemListOf(getToolNo()));
  if (bagList_) {
    bagList_->setOnChosen([this](int, QVSprite* item) { onBagChosen(item); });
    bagList_->setOnClosed([this](ToolPopup*) { onListClosed(); });
  }
  return true;
}

void P002::initTray() {
  tray_ = ToolTray::placeInRoom(getToolLayout(), "tray", getRoom()->getLayout());
}

void P002::initProgress() {
  progress_ = getToolLayout()->getSubLayerByKey("progress");
  if (!progress_) return;
  progress_->retain();
  progress_->removeFromParentAndCleanup(false);
  // Half its width to the left centres the bar on the anchor: a bar 200 wide starts 100 to the
  // left.
  if (anchor_) progress_->setPosition(positionInRoom(anchor_) + engine::Vec2{-progress_->getContentSize().width / 2, 110});
  getRoom()->getLayout()->addChild(progress_, kProgressZOrder);
  progress_->release();
  progress_->setVisible(false);
  progressBar_ = replaceByBar(progress_, kProgressBarTag);
}

// --- The tool and the list ---

engine::Node* P002::tipTarget() { return stage_ == kFever ? anchor_ : nullptr; }

engine::Node* P002::findTarget() {
  if (stage_ != kFever || !bagList_ || !touching(getHotSpot(), anchor_)) return nullptr;
  return anchor_;
}

void P002::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), 0.2f);
  bagList_->open();
}

void P002::onListClosed() {
  // Runs for both ways of closing. After a choice the patient stays held until the bag is in the
  // tray, and onBagChosen sends the icon home; only a close without a choice ends the visit here.
  if (bagList_->getChosen() != 0) return;
  releasePatient();
  glideHome();
}

void P002::onBagChosen(QVSprite* item) {
  playSound("sfx_p02_4");
  // Leaving kFever first makes findTarget refuse the anchor, so the list cannot be opened again
  // over a placed bag.
  stage_ = kCooling;
  glideHome();
  placeBag(item->getSpriteFileName());
  // The same delay as the bag's own, so the cooling starts as the bag begins to grow.
  callLater(kListCloseSeconds, [this] { startCooling(); });
}

void P002::placeBag(const std::string& file) {
  bag_ = QVSprite::create(file);
  if (!bag_) return;
  bag_->setPosition(anchor_->getPosition());
  bag_->setOnTouchAble(this, &P002::onBagTouchAble);
  bag_->setOnWillMoveTo(nullptr, &P002::onBagWillMoveTo);
  bag_->setOnTouchEnded(nullptr, &P002::onBagTouchEnded);
  bag_->moveAble = true;            // registered for touches as it enters the patient
  bag_->setEnabled(false, false);  // lies still while it cools
  bag_->setScale(0);
  getModel()->addChild(bag_, kBagZOrder);
  // The place and z-order that a bag let go outside the tray returns to.
  bag_->saveCurrentPosition();
  bag_->saveCurrentZOrder();
  bag_->runAction(engine::Sequence::create(engine::DelayTime::create(kListCloseSeconds),
                                           engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1))));
}

// --- Cooling ---

void P002::startCooling() {
  cooledSeconds_ = 0;
  if (progress_) progress_->setVisible(true);
  showCooling(0);
  schedule(kCoolKey, [this](float dt) { cool(dt); }, kCoolInterval);
  // The timer would not tick while this node's scheduler is paused.
  resumeSchedulerAndActions();
}

void P002::cool(float dt) {
  cooledSeconds_ += dt;
  // The last tick can overshoot kCoolSeconds; without the cap, 1 - done would turn negative and
  // spoil the opacity and the particle sizes.
  float done = std::min(cooledSeconds_ / kCoolSeconds, 1.0f);
  showCooling(done);
  if (done < 1) return;
  // Stopped before the finish, so finishCooling runs once.
  unschedule(kCoolKey);
  finishCooling();
}

void P002::showCooling(float done) {
  if (progressBar_) progressBar_->setPercentage(100 * done);
  // At done = 0.25 the bar stands at 25, the opacity is 191 (191.25 cut to a whole number) and the
  // particles have three quarters of their full sizes.
  if (feverPicture_) feverPicture_->setOpacity(static_cast<std::uint8_t>(255 * (1 - done)));
  if (feverParticles_) {
    feverParticles_->setStartSize(particleStartSize_ * (1 - done));
    feverParticles_->setEndSize(particleEndSize_ * (1 - done));
  }
}

void P002::finishCooling() {
  stage_ = kBagOut;
  if (progress_) progress_->setVisible(false);
  if (feverParticles_) feverParticles_->stopSystem();
  if (feverPicture_) feverPicture_->setVisible(false);
  playFinishOneTreatAni(anchor_);
  if (tray_) {
    tray_->restoreSavedPosition(0.5f);
    // Uses the saved position because the tray is still gliding up from below; its current place
    // would put the tip too low.
    showTipInScene(tray_->getSavedPosition() + kTipOffset);
  }
  pulseBag();
}

void P002::pulseBag() {
  if (!bag_) return;
  // The bag has been disabled since it was placed or last let go; from here the drag handlers
  // accept it.
  bag_->setEnabled(true, false);
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f), engine::ScaleTo::create(0.3f, 1));
  bag_->runAction(engine::RepeatForever::create(pulse));
}

// --- The bag into the tray ---

void P002::onBagTouchAble(engine::Node* node, void*) {
  if (stage_ != kBagOut || !bag_->isEnabled()) return;
  node->stopAllActions();
  // The pulse can be stopped anywhere between 1 and 1.15, so the scale is set back by hand.
  node->setScale(1);
  node->setZOrder(kHeldBagZOrder);
  playSound("sfx_p02_2");
}

bool P002::onBagWillMoveTo(engine::Node* node, void* data) {
  if (stage_ != kBagOut || !bag_->isEnabled()) return false;
  // Tested before the move, so it is the place from the previous move that counts; on contact the
  // bag goes to the tray instead of following the finger.
  if (touching(bag_, tray_)) {
    intoTray();
    return false;
  }
  node->setPosition(touchInParent(node, touchOfEvent(data)));
  return false;
}

void P002::onBagTouchEnded(engine::Node*, void*) {
  if (stage_ != kBagOut || !bag_->isEnabled()) return;
  playSound("sfx_p02_3");
  // Keeps the bag from being grabbed while it glides back; pulseBag enables it again after the
  // same 0.3 seconds.
  bag_->setEnabled(false, false);
  bag_->restoreSavedPosition(0.3f);
  bag_->restoreSavedZOrder();
  callLater(0.3f, [this] { pulseBag(); });
}

void P002::intoTray() {
  playSound("sfx_p02_1");
  // Set at once, so that when the finger lifts, onBagTouchEnded ignores it and does not send the
  // bag back to the patient.
  stage_ = kCured;
  hideTip();
  bag_->setEnabled(false, false);
  bag_->stopAllActions();
  // The bag changes parent before it moves, because middle is measured in the tray's own space.
  layerChange(bag_, tray_);
  engine::Vec2 middle{tray_->getContentSize().width / 2, tray_->getContentSize().height / 2 + 10};
  bag_->runAction(engine::Spawn::create(engine::MoveTo::create(0.2f, middle), engine::ScaleTo::create(0.2f, 0.9f)));
  // The 0.4 second wait outlasts the bag's 0.2 second move. The tray then sinks by kDrop, back to
  // where placeInRoom had parked it, and carries the bag along.
  tray_->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                            engine::EaseIn::create(engine::MoveBy::create(0.5f, {0, -ToolTray::kDrop}), 2)));
  getRoom()->setAllPlateEnable();
  releasePatient();
  playFinishAllTreatAni(anchor_->getPosition());
}
