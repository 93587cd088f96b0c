/*
 * Runs a heart treatment in two stages, a probe and then a pacemaker, chained by timed actions on
 * scene nodes. initDisease puts an invisible heart mark on the patient and parks pacemaker, bar
 * and arrow on the room; later stages measure against that mark. Bringing the probe's tip to the
 * heart leads to showEGC, which raises the screen and, after a delay, sends in the pacemaker.
 * Dragging that to the heart sets pacemakerPlaced_, after which taps count and drags do not. Each
 * accepted tap raises beats_, which picks trace and bar fill, and the last leads to finishCured.
 */
#include "tools/own/P024.h"

#include <string>

#include "app/AppDelegate.h"
#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"

MIBBO_REGISTER_TOOL(P024, 24);

namespace {
constexpr int kHeartMarkZOrder = 6;
constexpr int kOnPatientZOrder = 100;
// In the room's layout: over the patient's zoom layer (2), under the plates (4) and their numbers.
constexpr int kScreenZOrder = 3;
constexpr int kBarZOrder = 100;
constexpr int kBarFrontZOrder = 1000;
constexpr int kTraceTrack = 5;  // the steady trace; beat n adds its own track n
constexpr const char* kScreenBeep = "sfx_p43_1";
constexpr const char* kScanJson = "game/skeleton/scan/scan.json";
constexpr const char* kScanAtlas = "game/skeleton/scan/scan.atlas";
constexpr const char* kPacemakerJson = "game/skeleton/pacemaker/pacemaker.json";
constexpr const char* kPacemakerAtlas = "game/skeleton/pacemaker/pacemaker.atlas";
const engine::Vec2 kPacemakerGrip{50, 50};    // the pacemaker's place from the finger on pick-up
const engine::Vec2 kLockedOffset{-30, -30};   // from the lock target
const engine::Vec2 kArrowOffset{80, 100};

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

engine::CallFunc* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

engine::Sequence* pulseThrice(float to, float back) {
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.2f, to), engine::ScaleTo::create(0.2f, back));
  return engine::Sequence::create(engine::Repeat::create(pulse, 3));
}

// The node taken out of its parent (a layout that is not shown) and put on another at a place.
void moveOnto(engine::Node* node, engine::Node* parent, engine::Vec2 at, int z) {
  // The extra reference keeps the node alive while it has no parent; removal could otherwise free
  // it before addChild takes hold of it. The release then leaves the new parent as the owner.
  node->retain();
  node->removeFromParentAndCleanup(false);
  node->setPosition(at);
  parent->addChild(node, z);
  node->release();
}
}  // namespace

bool P024::init() {
  if (!PBase::init()) return false;
  SoundConfig::sharedSoundConfig()->addEffectOnce(kScreenBeep);
  return true;
}

// --- Building ---

bool P024::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  iconPart_ = iconChild(kIconPartTag);
  // showEGC later glides the icon back to this saved place.
  getIcon()->saveCurrentPosition();
  getIcon()->restoreSavedZOrder();
  return true;
}

engine::Node* P024::iconChild(int tag) const { return getIcon() ? getIcon()->getChildByTag(tag) : nullptr; }

void P024::initDisease() {
  PeopleModel* model = getModel();
  if (!model) return;
  heartMark_ = DiseaseSprite::create("game/treat/bigSwallow/bigSwallow01.png", model);
  if (heartMark_) {
    // Invisible because the mark is a measuring point: its place aims the probe and the flash, and
    // its rectangle is what the probe is tested against.
    heartMark_->setOpacity(0);
    heartMark_->setBoneName("heart");
    heartMark_->rotateWithBone(true);
    heartMark_->setAnchorPoint({0.5f, 0});
    // Needed for the code below as well: the flash is placed from the mark's position, which has
    // to be on the bone by then.
    heartMark_->update(0);  // on the bone from the first frame
    model->addChild(heartMark_, kHeartMarkZOrder);
  }
  beatFlash_ = getToolLayout()->getSubSpriteByKey("bone");
  if (beatFlash_) {
    beatFlash_->setAnchorPoint({0.5f, 0.5f});
    // Over the heart: the skeletons stand on their origin, so the origin is at the feet.
    engine::Vec2 at = heartMark_ ? heartMark_->getPosition() : engine::Vec2{};
    moveOnto(beatFlash_, model, at, kOnPatientZOrder);
    beatFlash_->setVisible(false);
  }
  initPacemaker();
  initBeatBar();
  initPacemakerArrow();
}

void P024::initPacemaker() {
  pacemaker_ = getToolLayout()->getSubSpriteByKey("pacemaker");
  if (!pacemaker_) return;
  // With the anchor here, each position given to the pacemaker names a point near its top right
  // corner, the corner that lockPacemaker holds against the heart.
  pacemaker_->setAnchorPoint({0.9f, 0.8f});
  pacemaker_->setVisible(true);
  pacemaker_->setScale(TO_SCALE_HEIGHT);
  pacemaker_->setEnabled(true, false);
  pacemaker_->moveAble = pacemaker_->clickAble = true;  // before it enters: it registers then
  pacemaker_->noClickMoveEffect();
  pacemaker_->setOnTouchAble(this, &P024::onPeacemakerTouchAble);
  pacemaker_->setOnWillMoveTo(nullptr, &P024::onPeacemakerWillMoveTo);
  pacemaker_->setOnTouchEnded(nullptr, &P024::onPeacemakerTouchEnded);
  pacemaker_->setOnClick(nullptr, &P024::onPeacemakerClick);
  moveOnto(pacemaker_, getRoom()->getRoomNode(), restPoint(), kOnPatientZOrder);
  pacemaker_->saveCurrentPosition();
}

void P024::initBeatBar() {
  beatBar_ = QVSprite::create("game/ui/progress/bigback.png");
  if (!beatBar_) return;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  beatBar_->setPosition({window.width / 2, -100});
  beatBar_->setScale(TO_SCALE_HEIGHT);
  getRoom()->getRoomNode()->addChild(beatBar_, kBarZOrder, kBeatBarTag);
  if (QVSprite* fill = QVSprite::create("game/ui/progress/bigbar.png")) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
    bar->setType(engine::ProgressTimerType::Bar);
    // Midpoint at the left and a change rate of 1 in x and 0 in y make the fill grow from left to
    // right.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition({0, 0});
    bar->setPercentage(0);
    beatBar_->addChild(bar, kBarZOrder, kBeatBarFillTag);
  }
  if (QVSprite* front = QVSprite::create("game/ui/progress/bigfront.png")) {
    front->setAnchorPoint({0, 0});
    front->setPosition({0, 0});
    beatBar_->addChild(front, kBarFrontZOrder);
  }
}

engine::ProgressTimer* P024::getBeatBarFill() const {
  return beatBar_ ? dynamic_cast<engine::ProgressTimer*>(beatBar_->getChildByTag(kBeatBarFillTag)) : nullptr;
}

void P024::initPacemakerArrow() {
  pacemakerArrow_ = makeTipArrow();
  if (pacemakerArrow_) getRoom()->getRoomNode()->addChild(pacemakerArrow_, kTipZOrder);
}

// --- The probe ---

engine::Vec2 P024::heartInParentOf(engine::Node* node) const {
  // Without a mark, or when either node has no parent, the node's own position comes back, so a
  // glide to it goes nowhere. Otherwise the mark's place passes through world space, as the two
  // nodes may have different parents.
  if (!heartMark_ || !heartMark_->getParent() || !node->getParent()) return node->getPosition();
  engine::Vec2 world = heartMark_->getParent()->convertToWorldSpace(heartMark_->getPosition());
  return node->getParent()->convertToNodeSpace(world);
}

void P024::showTip() {
  if (heartMark_) showTip(heartMark_->getPosition() + kTipOffset);
}

void P024::onPickedUp() {
  if (getModel()) getModel()->stopAni();
  if (iconPart_) iconPart_->setVisible(false);
  if (engine::Node* probe = iconChild(kProbeLookTag)) probe->setVisible(true);
  if (engine::Node* rest = iconChild(kRestLookTag)) rest->setVisible(false);
  getRoom()->setAllPlateDisable();
}

// The probe's tip: the top right corner of its picture.
engine::Rect P024::probeTip() const {
  // A picture reaching from (100, 200) to (300, 500) gives a tip from (260, 440) to (300, 500).
  // Only this patch counts, so the rest of the picture over the heart does nothing.
  engine::Rect look = worldRect(iconChild(kProbeLookTag));
  return {look.maxX() - 40, look.maxY() - 60, 40, 60};
}

engine::Vec2 P024::heldPosition(engine::Vec2 finger) const {
  return followed(getIcon(), finger, kProbeOffset, kProbeMaxX);
}

engine::Node* P024::findTarget() {
  // Once the treatment is completed there is no target, so the probe cannot start a second round.
  bool atHeart = heartMark_ && !getIsCompleted() && reaches(probeTip(), worldRect(heartMark_));
  return atHeart ? heartMark_ : nullptr;
}

void P024::onTargetReached(engine::Node*) {
  QVLayer* icon = getIcon();
  icon->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, heartInParentOf(icon)),
                                           call([this] { showEGC(); })));
}

engine::Vec2 P024::followed(const engine::Node* node, engine::Vec2 at, engine::Vec2 offset, float maxX) {
  // Example with the probe (offset 25, 20 and limit 900): a finger at (880, 300) gives (905, 320);
  // at (920, 300) y is still 320 but x stays where the node already is.
  return {at.x <= maxX ? at.x + offset.x : node->getPositionX(), at.y + offset.y};
}

void P024::onLetGo() {
  if (getModel()) getModel()->playIdleAni();  // the probe never reached the heart
}

void P024::onToolRestored(engine::Node*) { restoreToolLayer(); }

void P024::restoreToolLayer() {
  if (iconPart_) iconPart_->setVisible(true);
  if (engine::Node* probe = iconChild(kProbeLookTag)) probe->setVisible(false);
  if (engine::Node* rest = iconChild(kRestLookTag)) rest->setVisible(true);
}

// --- The screen ---

void P024::showEGC() {
  placeScreen();
  if (!ecgScreen_) return;
  playSound(kScreenBeep);
  heartRate_ = 0;
  showRate();
  startScan();
  // Counted from here, the weak rate appears after 1 second and the pacemaker comes after 2.5. The
  // icon's own sequence below ends at 2 seconds, so the probe is home before showPeacemaker resets
  // its status.
  ecgScreen_->runAction(engine::Sequence::create(engine::DelayTime::create(1), call([this] { changeHeartbeatNum(); }),
                                                 engine::DelayTime::create(1.5f), call([this] { showPeacemaker(); })));
  getIcon()->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                                engine::MoveTo::create(0.5f, getIcon()->getSavedPosition()),
                                                call([this] { restoreToolLayer(); })));
  pulseHeart();
}

// The screen comes onto the room beside the patient and pops in while it fades in.
void P024::placeScreen() {
  if (!ecgScreen_) ecgScreen_ = getToolLayout()->getSubSpriteByKey("screen");
  if (!ecgScreen_) return;
  ecgScreen_->setScale(1);  // the room's layout carries the screen's scale
  ecgScreen_->saveCurrentScale();
  // Only the first showing moves the screen. A second pass would take the shift off again: x 500
  // becomes 300, then 100.
  if (ecgScreen_->getParent() != getRoom()->getLayout()) {
    // The tool's layout is never shown: its coordinates are taken as the room layout's.
    engine::Vec2 design = ecgScreen_->getPosition() - engine::Vec2{kScreenShift, 0};
    moveOnto(ecgScreen_, getRoom()->getLayout(), design, kScreenZOrder);
  }
  ecgScreen_->setVisible(true);
  float scale = ecgScreen_->getSavedScale();
  auto* pop = engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f * scale), engine::ScaleTo::create(0.2f, scale));
  ecgScreen_->runAction(engine::EaseInOut::create(pop, 1));
  for (engine::Node* part : ecgScreen_->getChildren()) {
    if (!dynamic_cast<engine::Sprite*>(part)) continue;  // the trace skeleton shows as it is
    part->setOpacity(0);
    part->runAction(engine::FadeIn::create(0.4f));
  }
  ecgScreen_->setOpacity(0);
  ecgScreen_->runAction(engine::FadeIn::create(0.4f));
}

void P024::startScan() {
  if (!scanSkeleton_) {
    scanSkeleton_ = QVSkeletonAnimation::createWithFile(kScanJson, kScanAtlas, 1.0f);
    if (!scanSkeleton_) return;
    engine::Size size = ecgScreen_->getContentSize();
    scanSkeleton_->setAnchorPoint({0.5f, 0.5f});
    scanSkeleton_->setPosition({size.width / 2, size.height / 2 - 10});
    ecgScreen_->addChild(scanSkeleton_, -1);
  }
  scanSkeleton_->clearAllAnimation();
  scanSkeleton_->playAnimation("aniStep5", true, kTraceTrack);
}

// The little heart on the screen beats for ever, around its own scale.
void P024::pulseHeart() {
  engine::Node* heart = getToolLayout()->getSubNodeByKey("heart");
  if (!heart) return;
  float scale = heart->getScale();
  heart->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.1f, 1.1f * scale), engine::ScaleTo::create(0.2f, 0.9f * scale),
      engine::ScaleTo::create(0.1f, scale))));
}

void P024::showRate() {
  auto* rate = ecgScreen_ ? dynamic_cast<engine::LabelTTF*>(ecgScreen_->getChildByTag(kRateTag)) : nullptr;
  if (rate) rate->setString(std::to_string(heartRate_));
}

// The weak rate at first; after each beat four steps up, then the pacemaker is ready again.
void P024::changeHeartbeatNum() {
  // beats_ starts at 1, so the call from showEGC takes the weak branch: 1 to 5. Later calls run
  // four steps of half a second, each adding 6 or 7, so a beat adds 24 to 28: from 3 the rate
  // climbs to between 27 and 31 in 2 seconds.
  if (beats_ < 2) {
    heartRate_ = static_cast<int>(QVUtils::randomInt(5)) + 1;
    showRate();
  } else if (ecgScreen_) {
    auto* step = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                          call([this] { changeHeartbeatWithTotalNum(); }));
    ecgScreen_->runAction(engine::Sequence::create(engine::Repeat::create(step, 4),
                                                   call([this] { allowPeacemaker(); })));
  }
  playTraceOfBeats();
}

void P024::changeHeartbeatWithTotalNum() {
  heartRate_ += (static_cast<int>(QVUtils::randomInt(5)) + 25) / 4;  // 6 or 7
  showRate();
}

void P024::playTraceOfBeats() {
  if (!scanSkeleton_) return;
  // The beat number is both animation and track: beat 2 loops aniStep2 on track 2. It stops at 4,
  // so it never takes the steady trace's track 5.
  scanSkeleton_->playAnimation("aniStep" + std::to_string(beats_), true, beats_);
  scanSkeleton_->playAnimation("aniStep5", true, kTraceTrack);
}

// --- The pacemaker ---

void P024::showPeacemaker() {
  if (!pacemaker_) return;
  pacemaker_->runAction(engine::MoveTo::create(0.3f, readyPoint()));
  pacemaker_->setOpacity(0);  // its skeleton draws it
  restoreToolStatus(getIcon(), 0);
  idleSeconds_ = 0;
  if (!pacemakerSkeleton_) {
    pacemakerSkeleton_ = QVSkeletonAnimation::createWithFile(kPacemakerJson, kPacemakerAtlas, 1.0f);
    if (pacemakerSkeleton_) {
      engine::Size size = pacemaker_->getContentSize();
      pacemakerSkeleton_->setAnchorPoint({0.5f, 0.5f});
      pacemakerSkeleton_->setScale(1);
      pacemakerSkeleton_->setPosition({size.width / 2, size.height / 2});
      pacemaker_->addChild(pacemakerSkeleton_, 1);
    }
  }
  startIdleHint();
}

void P024::startIdleHint() {
  // Two loops at once would both count idleSeconds_, and the hint would come too early.
  pacemaker_->stopActionByTag(kIdleHintActionTag);
  auto* hint = engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(1), call([this] { showPeacemakerTip(); })));
  hint->setTag(kIdleHintActionTag);
  pacemaker_->runAction(hint);
}

// After two quiet seconds: the arrow at the placed pacemaker, else the pacemaker pulses.
void P024::showPeacemakerTip() {
  // Ticks come once a second: the first two raise the count to 2, the third shows the hint and
  // starts again from 0, so an untouched pacemaker hints every three seconds.
  if (idleSeconds_ < 2) {
    ++idleSeconds_;
    return;
  }
  idleSeconds_ = 0;
  if (pacemakerPlaced_) showPeacemakerPosTip();
  else pacemaker_->runAction(pulseThrice(1.05f * TO_SCALE_HEIGHT, TO_SCALE_HEIGHT));
}

void P024::showPeacemakerPosTip() {
  if (!pacemakerArrow_) return;
  pacemakerArrow_->stopAllActions();
  pacemakerArrow_->setPosition(pacemaker_->getPosition() + kArrowOffset);
  pacemakerArrow_->setVisible(true);
  pacemakerArrow_->setScale(1);
  pacemakerArrow_->runAction(engine::Sequence::create(pulseThrice(1.1f, 1.0f), engine::Hide::create()));
}

void P024::onPeacemakerTouchAble(engine::Node*, void* data) {
  if (pacemakerPlaced_) return;
  pacemaker_->stopAllActions();  // the idle hint; the grip below is the new action
  pacemaker_->runAction(engine::MoveTo::create(
      0.2f, touchInParent(pacemaker_, static_cast<engine::Touch*>(data)) + kPacemakerGrip));
  showTip();
  idleSeconds_ = 0;
}

bool P024::onPeacemakerWillMoveTo(engine::Node*, void* data) {
  if (pacemakerPlaced_) return false;
  engine::Vec2 at = touchInParent(pacemaker_, touchOfEvent(data));
  // Tested before the new position is set, so it judges the place the last move left.
  // lockPacemaker stops all actions, the idle hint among them, which is why the hint is started
  // again below.
  bool locked = lockPacemaker();
  pacemaker_->setPosition(followed(pacemaker_, at, {}, kPacemakerMaxX));  // the lock's glide takes over next frame
  if (locked) startIdleHint();
  return false;
}

// The pacemaker locks when its top right corner is over the heart.
bool P024::lockPacemaker() {
  if (!heartMark_) return false;
  engine::Rect body = worldRect(pacemaker_);
  // For a body whose top right corner is at (400, 300) the patch runs from (300, 200) to (400,
  // 300). A heart centred on (360, 290) puts the target at (340, 240), which lies inside, so it
  // locks. These are world coordinates until the place is converted for the parent.
  engine::Rect corner{body.maxX() - 100, body.maxY() - 100, 100, 100};
  engine::Rect heart = worldRect(heartMark_);
  engine::Vec2 target{heart.midX() - 20, heart.midY() - 50};
  if (!corner.containsPoint(target)) return false;
  engine::Vec2 place = pacemaker_->getParent()->convertToNodeSpace(target) + kLockedOffset;
  pacemaker_->stopAllActions();
  pacemaker_->runAction(engine::MoveTo::create(0.2f, place));
  // From here the touch, move and release handlers return early and onPeacemakerClick starts to
  // accept taps. Nothing sets it back to false.
  pacemakerPlaced_ = true;
  hideTip();
  if (beatBar_) {
    float y = 75 * TO_SCALE_HEIGHT + engine::Director::getInstance()->getVisibleOrigin().y;
    beatBar_->runAction(engine::MoveTo::create(0.2f, {beatBar_->getPositionX(), y}));
  }
  return true;
}

void P024::onPeacemakerTouchEnded(engine::Node*, void*) {
  if (pacemakerPlaced_) return;
  pacemaker_->stopAllActions();
  pacemaker_->runAction(engine::MoveTo::create(0.2f, readyPoint()));
  idleSeconds_ = 0;
  startIdleHint();
  hideTip();
}

// --- Beats ---

void P024::onPeacemakerClick(engine::Node*, void*) {
  // A tap counts when the pacemaker is locked, beats are left and the last beat has finished.
  // Clearing the flag at once turns a quick double tap into one beat.
  if (!pacemakerPlaced_ || beats_ >= kCuredBeats || !pacemakerReady_) return;
  pacemakerReady_ = false;
  // Beats start at 1, so taps lead to 2, 3 and 4: the third tap cures.
  ++beats_;
  playBeatSound();
  if (beatFlash_) {
    beatFlash_->stopAllActions();
    // This callback starts the count that ends in allowPeacemaker, so the next tap is possible 2.5
    // seconds after this one: 0.5 of blinking and 2 of counting. Hide makes sure the flash ends
    // out of sight.
    beatFlash_->runAction(engine::Sequence::create(engine::Blink::create(0.5f, 5), engine::Hide::create(),
                                                   call([this] { changeHeartbeatNum(); })));
  }
  playSound("sfx_p24_4");
  if (scanSkeleton_) {
    // The last beat's track would otherwise keep looping under the new one.
    scanSkeleton_->clearAllAnimation();
    scanSkeleton_->setToSetupPose();
  }
  playTraceOfBeats();
  // The three taps give 33.3, 66.7 and 100 percent.
  if (engine::ProgressTimer* fill = getBeatBarFill()) fill->setPercentage((beats_ - 1) * 100.0f / 3);
  if (pacemakerArrow_) pacemakerArrow_->setVisible(false);
  if (beats_ == kCuredBeats) {
    // Ends the idle hint. The 4 seconds before finishCured leave room for the last count, which
    // needs 2.5.
    pacemaker_->stopAllActions();
    if (ecgScreen_)
      ecgScreen_->runAction(engine::Sequence::create(engine::DelayTime::create(4), call([this] { finishCured(); })));
    playFinishAllTreatAni(heartMark_ ? heartMark_->getPosition() : engine::Vec2{});
  }
  if (pacemakerSkeleton_) pacemakerSkeleton_->playAnimation("aniClick", false);
  idleSeconds_ = 0;
}

void P024::playBeatSound() {
  stopBeatSound();
  // The numbered sounds run for beats 2 and 3. The curing beat stops the last one above and starts
  // none.
  if (beats_ > 3) return;
  int id = SoundConfig::sharedSoundConfig()->playEffect("sfx_p24_" + std::to_string(beats_), true);
  beatSoundId_ = id;
  // A negative id means nothing was started. The flag is kept apart from the id because 0 is both
  // the initial value and a valid id.
  beatSoundPlaying_ = id >= 0;
}

void P024::stopBeatSound() {
  if (beatSoundPlaying_) QVUtils::stopEffect(static_cast<unsigned>(beatSoundId_));
  beatSoundPlaying_ = false;
}

void P024::finishCured() {
  ecgScreen_->runAction(engine::ScaleTo::create(0.3f, 0));
  if (beatBar_) beatBar_->runAction(engine::MoveBy::create(0.2f, {0, -kBarRise}));
  getRoom()->setAllPlateEnable();
  // Waits 0.4 seconds, so the screen has finished its 0.3 second shrink before the pacemaker
  // slides out of view.
  pacemaker_->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                 engine::MoveTo::create(0.3f, pacemaker_->getSavedPosition())));
}
