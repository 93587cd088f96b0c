/*
 * Runs a treatment in steps kept in stage_: measure, feed the pills, measure again. Reaching the
 * mouth starts a scheduled tick that raises the mercury; once that passes its limit, the sign
 * pulses, the pill box rises and the thermometer is restored. Each swallowed pill reports to
 * checkIsOK(), which sets kCured on the third. From then on stage_ selects the lower limit, the ok
 * picture and no box. Thermometer and pills both aim at mouthMark_, which initDisease() hangs on
 * the patient.
 */
#include "tools/own/P001.h"

#include <string>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Touch.h"
#include "framework/QVActionHide.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"

MIBBO_REGISTER_TOOL(P001, 1);

namespace {
constexpr int kMouthZOrder = 6;
constexpr int kFeverZOrder = 20;
constexpr int kBoxZOrder = 10;
constexpr int kSwallowZOrder = 500;
constexpr float kFeverLimit = 60;   // percent the mercury passes on a fever
constexpr float kNormalLimit = 46;  // after the cure
constexpr float kMercuryStep = 1.3f;
constexpr float kMercuryInterval = 0.01f;
constexpr const char* kMercuryKey = "mercury";

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// --- Building ---

void P001::initDisease() {
  mouthMark_ = DiseaseSprite::create("game/treat/thermometer/mouth.png", getModel());
  if (mouthMark_ && getModel()) {
    mouthMark_->setBoneName("mouth");
    mouthMark_->rotateWithBone(true);
    mouthMark_->update(0);  // on the bone from the first frame
    getModel()->addChild(mouthMark_, kMouthZOrder);
  }
  stage_ = kNothingMeasured;
  pillsEaten_ = 0;
  feverText_ = QVSprite::create("game/ui/fever.png");
  if (!feverText_) return;
  // mouthInRoom() converts through the mark's parent, so the mark has to join the model before
  // this.
  feverText_->setPosition(mouthInRoom() + engine::Vec2{0, 150});
  getRoom()->getLayout()->addChild(feverText_, kFeverZOrder);
  feverText_->setVisible(false);
}

bool P001::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  QVUtils::randomize();
  focusLayer_ = getIcon()->getChildByTag(kFocusTag);
  if (focusLayer_) focusLayer_->setVisible(false);
  // Comes after the lookup of focusLayer_, because the second mercury bar is searched for inside
  // that layer.
  initLiquidProgress();
  pillBox_ = getToolLayout()->getSubLayerByKey("box");
  if (pillBox_) {
    // This reference keeps the box alive between leaving the tool's layout and joining the room's;
    // it is given back once the room's layout holds the box.
    pillBox_->retain();
    pillBox_->removeFromParentAndCleanup(false);
    // The raised position is saved before the box drops by kBoxDrop, since showBoxLayer() returns
    // the box to whatever was saved here.
    pillBox_->saveCurrentPosition();
    pillBox_->setPosition(pillBox_->getPosition() - engine::Vec2{0, kBoxDrop});
    room->getLayout()->addChild(pillBox_, kBoxZOrder);
    pillBox_->release();
    initPills();
  }
  return true;
}

void P001::initLiquidProgress() {
  mercuryBar_ = replaceByBar(getIcon(), kMercuryTag);
  focusMercuryBar_ = focusLayer_ ? replaceByBar(focusLayer_, kFocusMercuryTag) : nullptr;
}

void P001::initPills() {
  int look = static_cast<int>(QVUtils::randomInt(3)) + 1;  // the three pills look the same
  std::string picture = QVUtils::stringAddInt("game/treat/medicine/item", look, 2) + ".png";
  for (int tag = 1; tag <= kPillCount; ++tag) {
    auto* pill = dynamic_cast<QVSprite*>(pillBox_->getChildByTag(tag));
    if (!pill) continue;
    pill->loadSpriteTexture(picture, false);
    pill->setOnTouchAble(this, &P001::onMedicineTouchAble);
    pill->setOnWillMoveTo(nullptr, &P001::onMedicineWillMoveTo);
    pill->setOnTouchEnded(nullptr, &P001::onMedicineTouchEnded);
    pill->saveCurrentZOrder();
    pill->saveCurrentPosition();  // a pill let go outside the mouth glides back here
    pill->saveCurrentScale();
    pill->saveCurrentRotate();
    pill->moveAble = true;
  }
}

// --- Thermometer ---

engine::Vec2 P001::mouthInRoom() const {
  if (!mouthMark_ || !mouthMark_->getParent()) return {};
  // The mark's position is in its parent's space, so it passes through world space to reach the
  // room layout's.
  engine::Vec2 world = mouthMark_->getParent()->convertToWorldSpace(mouthMark_->getPosition());
  return getRoom()->getLayout()->convertToNodeSpace(world);
}

engine::Node* P001::getHotSpot() const { return getIcon() ? getIcon()->getChildByTag(kTipTag) : nullptr; }

void P001::showPickUpTip() {
  if (mouthMark_) showTip(mouthMark_->getPosition() + kTipOffset);
}

engine::Node* P001::findTarget() { return touching(getHotSpot(), mouthMark_) ? mouthMark_ : nullptr; }

void P001::onTargetReached(engine::Node*) {
  // Later measurements leave the stage alone. It changes before closeMouth() runs below, so that
  // call already passes false.
  if (stage_ == kNothingMeasured) stage_ = kFeverMeasured;
  QVLayer* icon = getIcon();
  engine::Vec2 mouth = mouthInRoom();
  // The thermometer comes in from the lower right: it heads for (90, -95) off the mouth and after
  // 0.1 s slides to (67, -70), which is 23 left and 25 up. Measuring starts when the slide ends.
  takePose(icon, kInMouthPoseKey, kPickUpSeconds, mouth + engine::Vec2{90, -95});
  icon->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1f), engine::MoveTo::create(0.3f, mouth + engine::Vec2{67, -70}),
      engine::CallFunc::create([this] {
        showFoucsLayer();
        closeMouth();
        playLiquidAni();
      })));
}

void P001::onLetGo() {
  if (getModel()) getModel()->playCloseMouthAni(true);
}

// Both bars rest full once the tool is back; playLiquidAni() empties them for the next
// measurement.
void P001::onToolRestored(engine::Node*) { setMercury(100); }

void P001::openMouth() {
  if (getModel()) getModel()->playOpenMouthAni();
}

void P001::closeMouth() {
  if (getModel()) getModel()->playCloseMouthAni(stage_ == kNothingMeasured);
}

void P001::showFoucsLayer() {
  if (focusLayer_) focusLayer_->setVisible(true);
}

void P001::hideFoucsLayer() {
  if (focusLayer_) focusLayer_->setVisible(false);
}

// --- Measuring ---

void P001::setMercury(float percentage) {
  for (engine::ProgressTimer* bar : {mercuryBar_, focusMercuryBar_})
    if (bar) bar->setPercentage(percentage);
}

void P001::playLiquidAni() {
  setMercury(0);
  schedule(kMercuryKey, [this](float dt) { progressAdd(dt); }, kMercuryInterval);
  resumeSchedulerAndActions();
  int id = SoundConfig::sharedSoundConfig()->playEffect("sfx_p01_1", true);
  // A negative id counts as no sound playing. The unsigned field cannot express that, so
  // measureSoundPlaying_ tells progressAdd() whether there is a sound to stop.
  measureSoundId_ = static_cast<unsigned>(id);
  measureSoundPlaying_ = id >= 0;
}

// One tick of the measurement. Elapsed time is ignored, so the mercury climbs 1.3 percent per
// call. With a fever, 46 steps give 59.8 and the 47th 61.1, so the tick after that ends the
// measurement; once cured, the 36th step gives 46.8, past 46.
void P001::progressAdd(float) {
  float limit = stage_ == kCured ? kNormalLimit : kFeverLimit;
  // Only the icon's bar decides the end. Without it the level counts as past the limit, so the
  // first tick finishes instead of ticking on forever.
  float level = mercuryBar_ ? mercuryBar_->getPercentage() : limit + 1;
  if (level <= limit) {
    for (engine::ProgressTimer* bar : {mercuryBar_, focusMercuryBar_})
      if (bar) bar->setPercentage(bar->getPercentage() + kMercuryStep);
    return;
  }
  if (measureSoundPlaying_) QVUtils::stopEffect(measureSoundId_);
  measureSoundPlaying_ = false;
  playSound("sfx_p01_2");
  unschedule(kMercuryKey);
  showFeverText();
}

void P001::showFeverText() {
  bool cured = stage_ == kCured;
  playSound(cured ? "sfx_p01_4" : "sfx_p01_3");
  if (!feverText_) {
    showBoxLayer();
    restoreThermometerStatus();
    return;
  }
  feverText_->loadSpriteTexture(cured ? "game/ui/ok.png" : "game/ui/fever.png", false);
  // Three pulses of 0.6 s and the 1 s pause keep the sign up for 2.8 s; then it hides, the box
  // rises and the thermometer is restored.
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f),
                                         engine::ScaleTo::create(0.3f, 1.0f));
  std::vector<engine::FiniteTimeAction*> steps{engine::Show::create(), engine::Repeat::create(pulse, 3),
                                                engine::DelayTime::create(1)};
  if (focusLayer_) steps.push_back(QVActionHide::create(focusLayer_));
  steps.push_back(engine::Hide::create());
  steps.push_back(engine::CallFunc::create([this] { showBoxLayer(); }));
  steps.push_back(engine::CallFunc::create([this] { restoreThermometerStatus(); }));
  feverText_->runAction(engine::Sequence::create(steps));
}

// Undoes the drop made in initTool() over 0.5 s. After the cure the box stays down, as its pills
// are eaten.
void P001::showBoxLayer() {
  if (stage_ != kCured && pillBox_) pillBox_->restoreSavedPosition(0.5f);
}

void P001::restoreThermometerStatus() {
  restoreToolStatus(getIcon());
  if (stage_ == kCured && getModel()) getModel()->playIdleAni();
}

// --- Pills ---

void P001::onMedicineTouchAble(engine::Node* node, void* data) {
  // Ends a glide back still under way, which would compete with the move to the finger.
  node->stopAllActions();
  playSound("sfx_general_2");
  openMouth();
  node->setZOrder(kHeldZOrder);
  node->runAction(engine::MoveTo::create(0.1f, touchInParent(node, static_cast<engine::Touch*>(data))));
}

// Positions the pill itself and returns false on every path, so the default move is not used. Away
// from the mouth the pill follows the finger; touching the mark, it is swallowed.
bool P001::onMedicineWillMoveTo(engine::Node* node, void* data) {
  auto* pill = dynamic_cast<QVSprite*>(node);
  if (!pill || !pill->isEnabled()) return false;
  if (!touching(pill, mouthMark_)) {
    pill->setPosition(touchInParent(pill, touchOfEvent(data)));
    return false;
  }
  // In the space of the mark's parent, the model, which is why the pill changes over to the model
  // before moving there.
  engine::Vec2 target = mouthMark_->getPosition();
  // The plates shut as a pill is swallowed, and checkIsOK() opens them once the third is counted.
  getRoom()->setAllPlateDisable();
  layerChange(pill, getModel());
  pill->setZOrder(kSwallowZOrder);
  pill->stopAllActions();
  // The move ends after 0.4 s and the shrinking after 0.7 s; the pill is counted then and removed
  // last.
  pill->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1f),
      engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.6f, 0)),
      engine::CallFunc::create([this] {
        playEatEffect();
        closeMouth();
        checkIsOK();
      }),
      QVActionRemove::create()));
  // A disabled pill is ignored by the move and touch-end handlers, so it is neither swallowed
  // twice nor glided back out of the mouth.
  pill->setEnabled(false, false);
  return false;
}

void P001::onMedicineTouchEnded(engine::Node* node, void*) {
  auto* pill = dynamic_cast<QVSprite*>(node);
  if (!pill || !pill->isEnabled()) return;
  closeMouth();
  glideBack(pill, 0.3f);
}

void P001::playEatEffect() { playSound("sfx_treat_eat"); }

void P001::checkIsOK() {
  ++pillsEaten_;
  // Counts 1 and 2 stop here; the third completes the cure. The stage test keeps the cure from
  // being reported again.
  if (pillsEaten_ < kPillCount || stage_ == kCured) return;
  if (pillBox_)
    pillBox_->runAction(engine::MoveTo::create(0.5f, pillBox_->getPosition() - engine::Vec2{0, kBoxDrop}));
  // From here opensPlatesWhenRestored() is true again and the next measurement stops at
  // kNormalLimit.
  stage_ = kCured;
  getIcon()->setEnabled(true, true);
  getRoom()->setAllPlateEnable();
  playFinishAllTreatAni(mouthMark_ ? mouthMark_->getPosition() : engine::Vec2{});
}
