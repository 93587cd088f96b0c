/*
 * Runs a hammer that has to do its work on two models before the other plates open. initDisease
 * picks the case by model name and creates the mark, the node the hammer is aimed at; without a
 * mark the plates are not locked and no strike is accepted. A drag over the mark starts a timed
 * swing of two strikes, and hitCount_ carries the progress from swing to swing. The sixth strike
 * frees the ice at once, while on the head it leads to the bandage list, where the choice
 * completes the cure.
 */
#include "tools/own/P012.h"

#include <cstdint>
#include <string>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolItemPopup.h"

MIBBO_REGISTER_TOOL(P012, 12);

namespace {
constexpr int kHammerHeldZOrder = 1000;
constexpr int kBlastZOrder = 1000;
constexpr std::int64_t kStrikeInterval = 25;  // ms between accepted strikes
const engine::Vec2 kHeldOffset{0, 45};
const engine::Vec2 kHeadSwingPlace{260, 50};  // from the target, in the room's layout
const engine::Vec2 kIceSwingPlace{150, 100};
const engine::Vec2 kRaise{-100, -100};
constexpr float kRaiseTurn = -90;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

void setPictureAt(DiseaseSprite* mark, const std::string& picture) {
  if (mark) mark->loadSpriteTexture(picture, false);
}
}  // namespace

// --- Building ---

bool P012::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  // strike() raises the hammer from this angle and brings it back to it.
  getIcon()->saveCurrentRotate();
  scissors_ = getToolLayout()->getSubLayerByKey("sissors");
  if (scissors_ && getModel()) {
    // Removal drops the old parent's reference, so the retain holds the scissors until the model
    // has them. As a child of the model they share the mark's coordinates, which playSissorsAni
    // uses to place them.
    scissors_->retain();
    scissors_->removeFromParentAndCleanup(false);
    getModel()->addChild(scissors_, kScissorsZOrder);
    scissors_->release();
    scissors_->setVisible(false);
  }
  bladeBack_ = getToolLayout()->getSubSpriteByKey("back");
  bladeFront_ = getToolLayout()->getSubSpriteByKey("front");
  // The lock depends on diseaseMark_, so initDisease has to have run by the end of this delay, or
  // the plates are left as they are.
  callLater(0.3f, [this] { initToolLayer(); });
  return true;
}

void P012::initDisease() {
  PeopleModel* model = getModel();
  if (!model) return;
  const std::string& name = model->getModelName();
  headCase_ = name == "zombieHead";
  if (headCase_) {
    diseaseMark_ = DiseaseSprite::create("game/treat/zombie/item01_8.png", model);
    bandageOutline_ = DiseaseSprite::create("game/treat/zombie/frame01.png", model);
  } else if (name == "zombieBody") {
    diseaseMark_ = DiseaseSprite::create("game/treat/bigIce/bigIce01.png", model);
    // Time scale 0 holds the skeleton still; the sixth strike in onHammerHitIce sets it back to 1.
    if (model->getSkeleton()) model->getSkeleton()->setTimeScale(0);  // frozen in the ice
  }
  if (!diseaseMark_) return;
  diseaseMark_->setBoneName(headCase_ ? "head" : "ice");
  diseaseMark_->update(0);
  // On the head the mark is the later bandage: an unseen target for the hammer until onItemClick
  // gives it the chosen picture. The ice block shows from the start.
  diseaseMark_->setVisible(!headCase_);
  model->addChild(diseaseMark_, kMarkZOrder);
  if (!bandageOutline_) return;
  bandageOutline_->setBoneName("head");
  bandageOutline_->rotateWithBone(true);
  bandageOutline_->update(0);
  bandageOutline_->saveCurrentScale();
  bandageOutline_->setVisible(false);
  bandageOutline_->setInvisibleTouchAble(true);
  bandageOutline_->touchAble = true;
  bandageOutline_->clickAble = true;
  bandageOutline_->setOnTouchAble(this, &P012::onBandageClick);
  model->addChild(bandageOutline_, kOutlineZOrder);
}

// Only this plate can be picked up until the hammer has done its work.
void P012::initToolLayer() {
  if (treated_ || !diseaseMark_) return;  // without a mark there is nothing to do first
  getRoom()->setAllPlateDisable();
  for (int i = 1; i <= ToolRoom::kPlateCount; ++i)
    if (QVSprite* plate = getRoom()->getPlate(i)) plate->setEnabled(i == getPlateNumber(), true);
  showPlateNumbers(true);
}

// With true, the other plates' numbers show and the hammer's own is hidden; with false the
// condition fails for each plate and they are all hidden.
void P012::showPlateNumbers(bool others) {
  for (int i = 1; i <= ToolRoom::kPlateCount; ++i) {
    QVSprite* number = getRoom()->getLayout()->getSubSpriteByKey("no" + std::to_string(i));
    if (number) number->setVisible(others && i != getPlateNumber());
  }
}

// --- The hammer ---

engine::Vec2 P012::markInRoom() const { return positionInRoom(diseaseMark_); }

void P012::showTip() {
  if (diseaseMark_) showTip(diseaseMark_->getPosition() + tipOffset());
}

int P012::heldZOrder() const { return kHammerHeldZOrder; }

engine::Vec2 P012::heldOffset() const { return kHeldOffset; }

bool P012::canStrike() const {
  // On the head the count passes 6 with the last strike, which refuses new swings while the
  // bandage list is up and treated_ is still false.
  if (!diseaseMark_ || treated_ || hitCount_ > kLastHit) return false;
  return worldRect(getIcon()).containsPoint(worldPosition(diseaseMark_));
}

// The icon is disabled while it swings, so the room hands on no touch meanwhile.
void P012::onHeldMove(const ToolTouch& touch) {
  if (canStrike() && QVUtils::canClick(kStrikeInterval)) startSwing();
  else PBase::onHeldMove(touch);
}

void P012::onToolRestored(engine::Node*) {
  swinging_ = false;
  // While the room reports its plates as not enabled, nothing is opened here, so putting the
  // hammer back early does not lift the lock.
  if (getRoom()->arePlatesEnabled()) getRoom()->setAllPlateEnable();
}

// Into place beside the target, then two strikes; back to the plate unless a strike ends it sooner.
void P012::startSwing() {
  hideTip();
  swinging_ = true;
  QVLayer* icon = getIcon();
  icon->setEnabled(false, true);
  icon->stopAllActions();
  engine::Vec2 place = markInRoom() + (headCase_ ? kHeadSwingPlace : kIceSwingPlace);
  // The blows land 0.7 s and 1.4 s after the start: 0.5 s to get into place, 0.2 s for a strike
  // and 0.5 s of rest after it. At two strikes a swing, the sixth comes in the third swing.
  icon->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.3f, place), engine::DelayTime::create(0.2f), strike(), strike(),
      engine::CallFunc::create([this] { restoreToolStatus(getIcon()); })));
}

engine::FiniteTimeAction* P012::strike() {
  float rest = getIcon()->getSavedRotate();
  return engine::Sequence::create(
      engine::Spawn::create(engine::RotateTo::create(0.1f, rest + kRaiseTurn),
                            engine::MoveBy::create(0.1f, kRaise)),
      engine::Spawn::create(engine::RotateTo::create(0.1f, rest), engine::MoveBy::create(0.1f, -kRaise)),
      engine::CallFunc::create([this] { headCase_ ? onHammerHitHead() : onHammerHitIce(); }),
      engine::DelayTime::create(0.5f));
}

void P012::onHammerHitHead() {
  QVSkeletonAnimation* skeleton = getModel()->getSkeleton();
  if (hitCount_ < kLastHit) {
    playSound("sfx_p12_1");
    if (skeleton) {
      // Strikes 1 to 5 play the hits numbered 2 to 6, as the count goes up afterwards. The looping
      // animation at index 1 runs on until onItemClick stops it.
      skeleton->playAnimation(QVUtils::stringAddInt("aniHit", hitCount_ + 1, 2), false, 0);
      skeleton->playAnimation("aniHitidle", true, 1);
    }
    addParticles("particles/blast1.plist", diseaseMark_->getParent(),
                 diseaseMark_->getPosition() + engine::Vec2{200, 0}, kBlastZOrder);
    ++hitCount_;
    return;
  }
  playSound("sfx_p12_2");
  ++hitCount_;  // nothing more to strike
  restoreToolStatus(getIcon());
  if (skeleton) skeleton->playAnimation("aniShake", false, 0);
  // The wait lets the shake be seen before the list covers it.
  callLater(0.5f, [this] { showPopupDialog(); });
}

void P012::onHammerHitIce() {
  engine::Node* blast = addParticles("particles/blast2.plist", diseaseMark_->getParent(),
                                     diseaseMark_->getPosition(), kBlastZOrder);
  if (blast) blast->setScale(1.5f);
  if (hitCount_ < kLastHit) {
    playSound("sfx_p12_4");
    int before = hitCount_++;
    // Integer division makes a picture last two strikes: before = 1 gives 3 / 2 = 1, the opening
    // picture again; 2 and 3 give 2; 4 and 5 give 3.
    std::string crack = QVUtils::stringAddInt("game/treat/bigIce/bigIce", (before + 2) / 2, 2);
    setPictureAt(diseaseMark_, crack + ".png");
    return;
  }
  playSound("sfx_p12_5");
  if (getModel()->getSkeleton()) getModel()->getSkeleton()->setTimeScale(1);
  getRoom()->setAllPlateEnable();
  diseaseMark_->runActionFadeOut(0.2f, 0, false, 0, false);
  restoreToolStatus(getIcon());
  finishCure();
  // hitCount_ stays at 6 in this case, so it is this flag that makes canStrike refuse further
  // swings.
  treated_ = true;
}

// --- Bandages ---

void P012::showPopupDialog() {
  if (!bandageDialog_) initPopupDialog();
  if (bandageDialog_) bandageDialog_->open();
}

void P012::initPopupDialog() {
  bandageDialog_ = ToolItemPopup::create(getRoom(), itemListOf(getToolNo()));
  if (bandageDialog_) bandageDialog_->setOnChosen([this](int, QVSprite* item) { onItemClick(item); });
}

// The list has closed itself.
void P012::onItemClick(QVSprite* item) {
  if (!item || treated_ || !diseaseMark_) return;
  // Turns the icon's name into that of the worn picture, whose number has no leading zero:
  // icon07.png becomes item01_07.png and then item01_7.png. For icon12.png the second replace
  // finds nothing and item01_12.png stays.
  std::string picture = QVUtils::replace(item->getSpriteFileName(), "game/treat/bandage/icon",
                                         "game/treat/zombie/item01_");
  setPictureAt(diseaseMark_, QVUtils::replace(picture, "/item01_0", "/item01_"));
  diseaseMark_->setVisible(true);
  getIcon()->setEnabled(true, true);
  treated_ = true;
  if (getModel()->getSkeleton()) getModel()->getSkeleton()->stopAnimation(1);  // the head is whole
  finishCure();
  playSound("sfx_p12_6");
  if (bandageOutline_) {
    bandageOutline_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kOutlineDelay), engine::Show::create(),
        engine::CallFunc::create([this] { playFrameAni(); })));
  }
}

// The shared end of both cases. It reads the mark's position, so callers need a mark; canStrike
// and onItemClick have checked for one.
void P012::finishCure() {
  playFinishAllTreatAni(diseaseMark_->getPosition());
  getRoom()->setAllPlateEnable();
  showPlateNumbers(false);
}

void P012::playFrameAni() {
  // Opens the outline to taps: onBandageClick drops those that come before this tag is set.
  bandageOutline_->setTag(kPulsingTag);
  // The pulse works from the saved scale, not from 1, so an outline already scaled swells by 2
  // percent and returns to its own size.
  float rest = bandageOutline_->getSavedScale();
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.02f * rest),
                                         engine::ScaleTo::create(0.3f, rest));
  bandageOutline_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeIn::create(0.2f), engine::Repeat::create(pulse, 3), engine::FadeOut::create(0.2f),
      engine::DelayTime::create(3))));
}

void P012::onBandageClick(engine::Node*, void*) {
  if (!getIsCompleted() || !bandageOutline_ || bandageOutline_->getTag() != kPulsingTag) return;
  playSissorsAni();
  bandageOutline_->setVisible(false);
  bandageOutline_->stopAllActions();
  bandageOutline_->clickAble = false;
  // With the tag cleared, a second tap returns at the first test and the cut is not played twice.
  bandageOutline_->setTag(0);
}

void P012::swingBlades() {
  if (!bladeBack_ || !bladeFront_) return;
  // The blades turn in opposite directions, one from -7 to 10 while the other goes from 7 to -10,
  // so they open and close together. This repeats until playSissorsAni stops it.
  bladeBack_->setRotation(-7);
  bladeFront_->setRotation(7);
  bladeBack_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.1f, -7), engine::RotateTo::create(0.1f, 10))));
  bladeFront_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.1f, 7), engine::RotateTo::create(0.1f, -10))));
}

// The scissors cut across the bandage, which then fades away.
void P012::playSissorsAni() {
  playSound("sfx_p12_3");
  engine::Vec2 at = diseaseMark_->getPosition();
  if (scissors_) {
    swingBlades();
    scissors_->setRotation(-45);
    scissors_->setPosition(at + engine::Vec2{100, -100});
    scissors_->setVisible(true);
    scissors_->runActionFadeIn(0.2f, 0, false, 1, false);
    // The cut runs across the mark from lower right to upper left. After 0.2 + 1.5 + 0.2 = 1.9 s,
    // with the scissors faded out, the blades are stopped, since their swing has no end of its
    // own.
    scissors_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::MoveTo::create(1.5f, at + engine::Vec2{-100, 100}),
        engine::CallFunc::create([this] { scissors_->runActionFadeOut(0.2f, 0, true, 1, false); }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
          for (QVSprite* blade : {bladeBack_, bladeFront_})
            if (blade) blade->stopAllActions();
        })));
  }
  diseaseMark_->runActionFadeOut(1.5f, 2, true, 0, false);
}
