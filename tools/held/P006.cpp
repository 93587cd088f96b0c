/*
 * Treats the red eyes squeeze by squeeze. When the nozzle reaches an eye the bottle is locked over
 * it: holding ends, the plates shut, and the squeeze button shows once the bottle has arrived. An
 * accepted click lowers the gauge and sends a drop, and the eye weakens only when that drop lands.
 * A cure unlocks the plates and sends the bottle back. lockedEye_ ties the steps together and is
 * null while no eye is being treated.
 */
#include "tools/held/P006.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/PeopleModel.h"
#include "characters/RedEyeSprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"

MIBBO_REGISTER_TOOL(P006, 6);

namespace {
constexpr int kSqueezeZOrder = 101;   // over the held bottle
constexpr int kSqueezePriority = -20;  // before the room's layout and plates
constexpr int kDropZOrder = 140;
constexpr float kLockSeconds = 0.2f;
const engine::Vec2 kSqueezeBeside{110, 40};  // from the bottle, room units
}  // namespace

P006::P006() : PBase(kFloor) {
  getMarks().setShow([](engine::Node* eye, float strength) {
    eye->runAction(engine::FadeTo::create(kFadeSeconds, static_cast<std::uint8_t>(strength)));
  });
  // Only the report is set up here; letting the bottle go is left to unlock, which follows the
  // cure of either eye.
  getMarks().setOnAllCured([this](engine::Node* lastEye) { reportLater(lastEye); });
}

void P006::reportLater(engine::Node* lastEye) {
  // Holds the eye until the delayed report has run, as a bare pointer could dangle if the eye left
  // the patient meanwhile.
  engine::RefPtr<engine::Node> eye = lastEye;
  auto report = [this, eye] { playFinishAllTreatAni(inPatient(eye)); };
  runAction(engine::Sequence::create(engine::DelayTime::create(kReportDelay),
                                     engine::CallFunc::create(report)));
  resumeSchedulerAndActions();  // the tool is outside the running scene
}

bool P006::initTool(ToolRoom* room) {
  // The gauge needs the icon and the button needs the tool's layout, so both wait until the base
  // is set up.
  if (!PBase::initTool(room)) return false;
  initGauge();
  initSqueeze(room);
  return true;
}

void P006::initDisease() {
  addEye("yanhongz");
  addEye("yanhongy");
}

void P006::addEye(const char* name) {
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  // A patient whose skeleton lacks this bone gets no mark for that eye.
  if (!skeleton || !skeleton->findBone(name)) return;
  RedEyeSprite* eye = RedEyeSprite::create("game/treat/eyedrop/redeye.png", getModel());
  if (!eye) return;
  eye->setBoneName(name);
  eye->setSlotName(name);
  eye->update(0);
  getModel()->addChild(eye, kPatientMarkZOrder);
  getMarks().add(eye);
}

// The gauge picture in the icon becomes a bar filling upwards, half full.
void P006::initGauge() {
  auto* picture = dynamic_cast<engine::Sprite*>(getIcon()->getChildByTag(kGaugeTag));
  gauge_ = picture ? engine::ProgressTimer::create(picture) : nullptr;
  if (!gauge_) return;
  gauge_->setType(engine::ProgressTimerType::Bar);
  gauge_->setBarChangeRate({0, 1});
  gauge_->setMidpoint({0, 0});
  gauge_->setPosition(picture->getPosition());
  gauge_->setAnchorPoint(picture->getAnchorPoint());
  gauge_->setPercentage(kGaugeStart);
  getIcon()->addChild(gauge_, picture->getZOrder());
  // Removed last, because the icon may hold the final reference and the lines above still read the
  // picture's place, anchor and z-order.
  picture->removeFromParentAndCleanup(true);
}

void P006::initSqueeze(ToolRoom* room) {
  squeeze_ = getToolLayout()->getSubSpriteByKey("squeeze");
  if (!squeeze_) return;
  // Leaving its old parent drops that parent's reference, so the button is kept alive here until
  // the room's layout holds it.
  squeeze_->retain();
  squeeze_->removeFromParentAndCleanup(false);
  room->getLayout()->addChild(squeeze_, kSqueezeZOrder);
  squeeze_->release();
  squeeze_->setVisible(false);
  squeeze_->setOnClick(this, &P006::onSqueezeClick);
  squeeze_->setNewTouchPriority(kSqueezePriority);
  squeeze_->swallowTouches = true;
}

// The nozzle reached an eye: the bottle settles over it and waits for squeezes.
void P006::rub(engine::Node* eye) {
  // Further hits are ignored while an eye is locked, so the bottle's move is not started again.
  if (lockedEye_) return;
  lockOver(eye);
}

void P006::lockOver(engine::Node* eye) {
  lockedEye_ = eye;
  // Ends the holding without letGo, so the glide back to the plate waits for unlock.
  setHeld(false);
  hideTip();
  getRoom()->setAllPlateDisable();
  if (getModel()) getModel()->stopAni();
  QVLayer* icon = getIcon();
  icon->setEnabled(false, true);
  engine::Node* room = icon->getParent();
  engine::Rect spot = worldRect(getHotSpot());
  engine::Vec2 nozzle{spot.midX(), spot.minY()};
  engine::Vec2 iconWorld = room->convertToWorldSpace(icon->getPosition());
  engine::Vec2 over =
      eye->getParent()->convertToWorldSpace(eye->getPosition() + engine::Vec2{0, kAboveEye});
  // Takes off the nozzle's offset from the icon, so that the nozzle and not the icon's own
  // position ends over the eye. With the nozzle 30 below the icon and the goal at height 400, the
  // icon goes to 400 - (-30) = 430 in world space, then into its parent's space.
  engine::Vec2 target = room->convertToNodeSpace(over - (nozzle - iconWorld));
  icon->stopAllActions();
  // The button waits for the end of the move because it is placed from the icon's position.
  icon->runAction(engine::Sequence::create(engine::MoveTo::create(kLockSeconds, target),
                                           engine::CallFunc::create([this] { showSqueeze(); })));
}

void P006::showSqueeze() {
  if (!squeeze_ || !lockedEye_) return;
  squeeze_->setPosition(getIcon()->getPosition() + kSqueezeBeside);
  squeeze_->setVisible(true);
  squeeze_->stopAllActions();
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f),
                                         engine::ScaleTo::create(0.3f, 1));
  squeeze_->runAction(engine::RepeatForever::create(pulse));
}

void P006::onSqueezeClick(engine::Node*, void*) {
  // The lock is tested first, so a click without a locked eye does not reach the limiter.
  if (!lockedEye_ || !squeezes_.pass()) return;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p06_1");
  // Three squeezes take the gauge from 50 to 34, 18 and 2; a fourth would stop at 0.
  if (gauge_) gauge_->setPercentage(std::max(0.0f, gauge_->getPercentage() - kGaugeStep));
  dropInto(lockedEye_);
}

// A drop falls from the nozzle into the eye; the eye fades when it lands.
void P006::dropInto(engine::Node* eye) {
  QVSprite* drop = QVSprite::create("game/treat/eyedrop/drop.png");
  PeopleModel* model = getModel();
  if (!drop || !model) return;
  engine::Rect nozzle = worldRect(getHotSpot());
  drop->setPosition(model->convertToNodeSpace({nozzle.midX(), nozzle.minY()}));
  model->addChild(drop, kDropZOrder);
  // Keeps the eye alive until the drop has landed. The fall takes 0.4 s and squeezes are 0.6 s
  // apart, so one drop lands before the next starts.
  engine::RefPtr<engine::Node> target = eye;
  drop->runAction(engine::Sequence::create(
      engine::MoveTo::create(kDropSeconds, inPatient(eye)),
      engine::CallFunc::create([this, target] { onDropLanded(target); }), QVActionRemove::create()));
}

void P006::onDropLanded(engine::Node* eye) {
  // From 255, drops of 85 leave 170, 85 and 0; 85 is still above the floor of 49, so an eye takes
  // three.
  FadingMarks::Stroke result = getMarks().stroke(eye, kDropStrength);
  // After a miss or a mere weakening the bottle stays locked and waits for the next squeeze.
  if (result == FadingMarks::Stroke::kMissed || result == FadingMarks::Stroke::kWeaker) return;
  if (getModel()) getModel()->playBlinkAni();
  unlock();
}

void P006::unlock() {
  lockedEye_ = nullptr;
  if (squeeze_) {
    squeeze_->stopAllActions();
    squeeze_->setVisible(false);
  }
  // Undoes the shutting in lockOver; without it the plates would stay shut after the cure.
  getRoom()->setAllPlateEnable();
  letGo();
}

void P006::onToolRestored(engine::Node*) {
  if (gauge_) gauge_->setPercentage(kGaugeStart);  // a fresh bottle for the next eye
}
