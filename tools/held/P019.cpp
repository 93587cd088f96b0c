/*
 * Turns rubs on the patient's tummy into a stroke count that drives a progress bar and the
 * patient's reactions. An unseen mark gives the place: markUnder() tests a fixed area around it,
 * and rub() answers a hit according to stage_. The first rub only raises the bar; later ones go to
 * addStroke(), which checks the percentage against two thresholds and calls breakWind() and at
 * last finish(). stage_ only moves forward, so finish() runs once.
 */
#include "tools/held/P019.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"

MIBBO_REGISTER_TOOL(P019, 19);

namespace {
constexpr int kBellyZOrder = 6;
constexpr int kBarZOrder = 20;
constexpr int kWindZOrder = -1;  // behind the patient
constexpr int kBubbleZOrder = 7;
constexpr float kBubbleSeconds = 0.5f;
constexpr float kWindDrop = 20;  // the wind leaves below the hips
constexpr float kBellyAnchorY = -0.6f;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

bool P019::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  initBar();
  return true;
}

void P019::initDisease() {
  // The mark is not put in getMarks(): it has no strength of its own, and markUnder() answers it
  // directly.
  belly_ = addMark("game/treat/bigSwallow/bigSwallow01.png", "body", kBellyZOrder);
  if (!belly_) return;
  belly_->setVisible(false);
  // The "body" bone sits at the hips; the anchor's picture (and so its rectangle) covers the tummy.
  belly_->setAnchorPoint({0.5f, kBellyAnchorY});
}

void P019::initBar() {
  bar_ = QVSprite::create("game/ui/progress/bigback.png");
  engine::Sprite* fill = engine::Sprite::create("game/ui/progress/bigbar.png");
  QVSprite* front = QVSprite::create("game/ui/progress/bigfront.png");
  if (!bar_ || !fill || !front) return;
  engine::Vec2 middle{bar_->getContentSize().width / 2, bar_->getContentSize().height / 2};
  fill_ = engine::ProgressTimer::create(fill);
  fill_->setType(engine::ProgressTimerType::Bar);
  // Only the width follows the percentage; the height stays full.
  fill_->setBarChangeRate({1, 0});
  fill_->setMidpoint({0, 0});  // fills from the left
  fill_->setPercentage(0);
  fill_->setPosition(middle);
  bar_->addChild(fill_, 1);
  front->setPosition(middle);
  bar_->addChild(front, 2);
  bar_->setPosition({kBarX, kBarHiddenY});
  getRoom()->getLayout()->addChild(bar_, kBarZOrder);
}

// Worked out from the whole stroke count, so rounding errors do not pile up: 170 strokes give 34,
// 500 give 100.
float P019::getPercentage() const { return static_cast<float>(strokes_) * kStep; }

engine::Node* P019::markUnder(const engine::Rect& hotSpot) {
  if (!belly_ || !getModel()) return nullptr;
  engine::Vec2 at = tummy();
  // The area is laid out in the patient's space and then taken to the world, so it grows and moves
  // with the patient. With the tummy at (0, 100) it spans x -200 to 200 and y -50 to 250.
  engine::Rect area(at.x - kBellyWidth / 2, at.y - kBellyHeight / 2, kBellyWidth, kBellyHeight);
  return reaches(hotSpot, getModel()->nodeToWorldTransform().apply(area)) ? belly_ : nullptr;
}

void P019::showPickUpTip() {
  if (belly_ && stage_ < kFull) showTip(tummy() + kTipOffset);
}

engine::Vec2 P019::tummy() const {
  engine::Rect box = worldRect(belly_);
  return getModel()->convertToNodeSpace({box.midX(), box.midY()});
}

void P019::rub(engine::Node*) {
  if (stage_ == kWaiting) {
    stage_ = kRubbing;
    moveBar(kBarShownY);
    return;
  }
  if (stage_ == kRubbing) addStroke();
}

void P019::moveBar(float y) {
  if (!bar_) return;
  // A move still running would pull the bar towards its old height.
  bar_->stopAllActions();
  bar_->runAction(engine::MoveTo::create(kBarSeconds, {kBarX, y}));
}

void P019::addStroke() {
  // Taken before the count goes up, so only the stroke that crosses the threshold counts: the
  // 170th goes from 33.8 to 34.
  bool beforeFirstWind = getPercentage() < kFirstWindPercentage;
  ++strokes_;
  if (fill_) fill_->setPercentage(getPercentage());
  // The limiter holds back the sound and bubbles only; the stroke above counts either way.
  if (sound_.pass()) {
    playSound("sfx_p19_1");
    engine::Rect spot = worldRect(getHotSpot());
    engine::Vec2 at = getModel()->convertToNodeSpace({spot.midX(), spot.midY()});
    addParticles("particles/bubble4.plist", getModel(), at, kBubbleZOrder, kBubbleSeconds);
  }
  if (beforeFirstWind && getPercentage() >= kFirstWindPercentage) breakWind();
  if (getPercentage() > kFullPercentage) finish();
}

void P019::breakWind() {
  ++winds_;
  if (!getModel() || !belly_) return;
  engine::Vec2 hips = belly_->getPosition() - engine::Vec2{0, kWindDrop};
  addParticles("particles/bart.plist", getModel(), hips, kWindZOrder);
  getModel()->playBartAni();
  playSound("voice_vampire_fart");
}

// Full: the bottle goes back, the bar sinks, and after the last wind the cure is reported.
void P019::finish() {
  // Set first, since rub() adds strokes only while kRubbing: further moves can't finish a second
  // time.
  stage_ = kFull;
  breakWind();
  letGo();
  moveBar(kBarHiddenY);
  auto lastWind = [this] {
    stage_ = kCured;
    breakWind();
    playFinishAllTreatAni(belly_ ? tummy() : engine::Vec2{});
  };
  // The wait runs on the tool itself, so it doesn't depend on the icon or the bar, which are both
  // on their way out.
  runAction(engine::Sequence::create(engine::DelayTime::create(kLastWindDelay),
                                     engine::CallFunc::create(lastWind)));
  resumeSchedulerAndActions();  // the tool is outside the running scene
}
