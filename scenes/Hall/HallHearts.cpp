/*
 * Shows the player's hearts as a number and a filling bar, flies earned hearts into them and plays
 * the pending level rise. init() builds the counter from the stored total, and needs the hall
 * layout to exist because the counter is placed relative to it. After that the label's own text is
 * the running count: each heart that lands calls refresh(), which reads the text, adds one and
 * updates bar, number and glow. The glow is also kept as visible state, since a skeleton under the
 * key "heartFrame" means the next level is paid for. Animations run as actions on the hall or its
 * nodes, so their callbacks fire after the methods here have returned.
 */
#include "scenes/Hall/HallHearts.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/SoundConfig.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Hall/HallFurniture.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"

namespace {

using engine::Vec2;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }

// May be null when the config has no such level; callers check before use.
LevelUpModel* levelModel(int level) {
  return LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(level);
}

engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}

// True already while the rise to the last level is pending. There is nothing further to pay for
// then, so the glow stays off even with a full bar.
bool atTopLevel() {
  return game()->getLevel() == Hall::kTopLevel || game()->getNextLevel() == Hall::kTopLevel;
}

// Not capped: 30 hearts of 40 give 75, 50 of 40 give 125. A need of 0, also the result of a
// missing level model, counts as full and avoids dividing by zero.
float percentOf(int hearts) {
  int need = HallHearts::heartNeed();
  return need > 0 ? static_cast<float>(hearts) / static_cast<float>(need) * 100 : 100;
}

int topNeed() {
  LevelUpModel* top = levelModel(Hall::kTopLevel);
  return top ? top->getHeartNeed() : 0;
}

}  // namespace

// The next level's need; at the top (or when upgrading to it) the top level's own.
int HallHearts::heartNeed() {
  // A next level of -1 means no rise is pending. At level 2 the need is that of level 3; with a
  // rise from 2 to 3 pending it is already that of level 4; from 5 to 6 it stays that of level 6.
  int next = game()->getNextLevel();
  int target = next != -1 ? next : game()->getLevel();
  LevelUpModel* model = levelModel(target >= Hall::kTopLevel ? target : target + 1);
  return model ? model->getHeartNeed() : 0;
}

// --- The counter ---

QVLayerJson* HallHearts::init() {
  uiLayout_ = QVLayerJson::create(Hall::kUILayout);
  if (!uiLayout_) return nullptr;
  placeLayout();
  initHeartLayer();
  heartNumber_ = uiLayout_->getSubNodeByKey("num");
  initHeartBar();
  if (heartNumber_) Hall::showParticles("particles/star3.plist", heartNumber_, {0, 0}, 20);
  int hearts = game()->getHeartNum();
  float percent = percentOf(hearts);
  if (heartBar_) heartBar_->setPercentage(percent);
  // 99.9 instead of 100 leaves room for float rounding in the percentage.
  if (percent >= 99.9f && !atTopLevel()) {
    replaceHeartFrame();
  } else {
    if (heartLayer_) QVUtils::setNodeAnchorPoint(heartLayer_, {0.5f, 0.5f});
    pulseHeartLight();
  }
  showHeartNumber(hearts);
  return uiLayout_;
}

// Shifted by the distance from the hall layout's left edge to the visible left edge, so the
// counter keeps its place by the screen's corner on every screen shape (0 on 4:3).
void HallHearts::placeLayout() {
  engine::Director* director = engine::Director::getInstance();
  engine::Size window = director->getWinSize();
  // Both left edges are converted into the hall's space, so they can be subtracted. With a window
  // 960 wide, the visible edge at 0 and the layout's edge at -40, x becomes 480 + 0 + 40 = 520.
  float hallLeft = hall_.convertToNodeSpace(hall_.getHallLayout()->convertToWorldSpace({0, 0})).x;
  float visibleLeft = hall_.convertToNodeSpace(director->getVisibleOrigin()).x;
  placeAsScreenRoot(uiLayout_);
  uiLayout_->setPosition({window.width / 2 + visibleLeft - hallLeft, window.height / 2});
  uiLayout_->saveCurrentPosition();
  uiLayout_->noClickMoveEffect();
  uiLayout_->setNewTouchPriority(-10);
  uiLayout_->swallowTouches = false;
}

void HallHearts::initHeartLayer() {
  heartLayer_ = uiLayout_->getSubLayerByKey("heartLayer");
  if (!heartLayer_) return;
  heartLayer_->setOnClick(this, &HallHearts::onHeartClick);
  heartLayer_->setOnTouchAble(this, &HallHearts::onHeartTouchAble);
  heartLayer_->setOnTouchEnded(this, &HallHearts::onHeartTouchEnded);
  heartLayer_->setOnWillMoveTo(this, &HallHearts::onHeartWillMoveTo);
  heartLayer_->moveAble = true;
  // The heart layer has its own priority and swallows its touches, while the layout around it lets
  // them through.
  heartLayer_->setNewTouchPriority(-50);
  heartLayer_->swallowTouches = true;
  heartLayer_->defaultClickMoveEffect();
}

// The layout's bar picture becomes a progress bar filling upwards.
void HallHearts::initHeartBar() {
  QVSprite* bar = uiLayout_->getSubSpriteByKey("heartBar");
  if (!bar) return;
  heartBar_ = engine::ProgressTimer::create(engine::Sprite::create(bar->getSpriteFileName()));
  heartBar_->setType(engine::ProgressTimerType::Bar);
  heartBar_->setMidpoint({0, 0});
  // Only the height follows the percentage; the width stays full, and the midpoint at y 0 makes it
  // grow from the bottom.
  heartBar_->setBarChangeRate({0, 1});
  heartBar_->setPosition(bar->getPosition());
  heartBar_->setScaleX(bar->getScaleX());
  heartBar_->setScaleY(bar->getScaleY());
  bar->getParent()->addChild(heartBar_, bar->getZOrder());
  bar->setVisible(false);
}

// If the skeleton can't be loaded or the frame isn't replaced, the plain frame stays and refresh()
// tries again with the next heart.
void HallHearts::replaceHeartFrame() {
  QVSkeletonAnimation* glow = Hall::loadSkeleton("heart", "heart");
  if (!glow || !uiLayout_->replaceSubNode("heartFrame", glow, true)) return;
  glow->playAnimation("aniIdle12", true, 0);
}

// One round takes 3 seconds and ends at scale 1.0, where the next begins, so the loop has no jump.
// It runs until refresh() turns on the glow.
void HallHearts::pulseHeartLight() {
  engine::Node* light = uiLayout_->getSubNodeByKey("heartLight");
  if (!light) return;
  light->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.1f)),
      engine::EaseInOut::create(engine::ScaleTo::create(1, 1.0f)),
      engine::EaseInOut::create(engine::ScaleTo::create(1, 0.9f)),
      engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.0f)))));
}

void HallHearts::showHeartNumber(int hearts) {
  auto* label = dynamic_cast<engine::LabelTTF*>(heartNumber_);
  // refresh() reads this text back, so the word "max" must be the same in both places. Without a
  // model for the top level the limit is 0 and the label reads "max".
  if (label) label->setString(hearts < topNeed() ? std::to_string(hearts) : "max");
}

// Counts on from the number shown (not the stored total, which already holds the flying hearts).
void HallHearts::refresh() {
  auto* label = dynamic_cast<engine::LabelTTF*>(heartNumber_);
  if (!label) return;
  // "max" stands for the top level's need, so adding one keeps it at "max". From 12, three landing
  // hearts give 13, 14 and 15.
  int shown = label->getString() == "max" ? topNeed() : std::atoi(label->getString().c_str());
  int hearts = shown + 1;
  float percent = percentOf(hearts);
  if (heartBar_) heartBar_->setPercentage(percent);
  // Keeps the switch to the glow, and its sound, from repeating with each further heart once the
  // bar is full.
  bool glowing = dynamic_cast<QVSkeletonAnimation*>(uiLayout_->getSubNodeByKey("heartFrame"));
  if (percent >= 99.9f && !atTopLevel() && !glowing) {
    replaceHeartFrame();
    if (heartLayer_) heartLayer_->stopAllActions();
    if (engine::Node* light = uiLayout_->getSubNodeByKey("heartLight")) light->stopAllActions();
    sounds()->playEffect("sfx_hall_12");
  }
  showHeartNumber(hearts);
}

void HallHearts::playAddEffect() {
  sounds()->playEffect("sfx_hall_10");
  if (!heartNumber_) return;
  Hall::showParticles("particles/heart1.plist", heartNumber_, {0, 0}, heartNumber_->getZOrder() + 1);
}

// --- Hearts flying in ---

void HallHearts::playFlight(Vec2 point, int n) {
  sounds()->playEffect("sfx_hall_12");
  // The hearts are children of the hall layout, so the counter's position is needed in that
  // layout's space.
  Vec2 target = heartNumber_ ? hall_.inHallLayout(heartNumber_) : point;
  for (int i = 0; i < n; ++i) {
    QVSprite* heart = QVSprite::create("game/ui/heart_Get.png");
    if (!heart) break;
    heart->setPosition(point);
    heart->setVisible(false);
    hall_.getHallLayout()->addChild(heart, 20 - i);
    // The first heart rises straight up, the others alternate left and right: 0, -50, 50, -50, 50.
    float dx = i == 0 ? 0 : i % 2 ? -50 : 50;
    heart->runAction(engine::Sequence::create(
        {engine::Show::create(),
         engine::Spawn::create(engine::FadeIn::create(0.2f),
                               engine::EaseOut::create(engine::MoveBy::create(0.2f, {dx, 0})),
                               engine::EaseOut::create(engine::MoveBy::create(0.2f, {0, 100}))),
         engine::EaseIn::create(engine::MoveBy::create(0.1f, {0, -100})),
         engine::DelayTime::create(0.5f + 0.2f * static_cast<float>(i)),
         engine::EaseIn::create(engine::MoveTo::create(0.3f, target)),
         call([this] {
           playAddEffect();
           refresh();
         }),
         engine::FadeOut::create(0.2f), QVActionRemove::create()}));
  }
  // Heart i lands after 0.2 + 0.1 + 0.5 + 0.2 * i + 0.3 seconds and fades for 0.2 more. With n = 3
  // the last lands at 1.5 and is gone at 1.7; the check follows at 1.9. It is also scheduled when
  // n is 0 or a heart picture fails to load.
  float settle = static_cast<float>(n) * 0.2f + 0.8f + 0.3f + 0.2f;
  hall_.runAction(engine::Sequence::create(engine::DelayTime::create(settle),
                                           call([this] { hall_.checkIsFinishTodayTreat(); })));
}

// --- Touching the counter ---

void HallHearts::setHeartLook(std::uint8_t opacity, engine::Color3B color) {
  engine::Node* frame = uiLayout_->getSubNodeByKey("heartFrame");
  if (frame) frame->setOpacity(opacity);
  // The glowing skeleton takes only the opacity, and the progress bar is then left as it is.
  if (frame && !dynamic_cast<QVSkeletonAnimation*>(frame)) {
    frame->setColor(color);
    if (heartBar_) {
      heartBar_->setColor(color);
      heartBar_->setOpacity(opacity);
    }
  }
  for (const char* key : {"heartBar", "heartBack"}) {
    if (engine::Node* node = uiLayout_->getSubNodeByKey(key)) {
      node->setOpacity(opacity);
      node->setColor(color);
    }
  }
}

void HallHearts::onHeartTouchAble(engine::Node*, void*) { setHeartLook(180, {166, 166, 166}); }

void HallHearts::onHeartTouchEnded(engine::Node*, void*) { setHeartLook(255, {255, 255, 255}); }

bool HallHearts::onHeartWillMoveTo(engine::Node*, void*) { return false; }

void HallHearts::onHeartClick(engine::Node*, void*) {
  // Comes first, so a refused tap neither sounds nor starts another curtain.
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_hall_9");
  Middle::showCurtainBefore(&hall_, kJumpToUpgrade);
}

// --- The level rise ---

// Stars of the levels gained fill one by one, then each piece of furniture the new level changes
// takes its new look; half a second apart, each with a sparkle.
void HallHearts::upgrade() {
  if (!game()->hallUpgradePending) return;
  // Both levels and their models are fetched before finishUpgrade(), because the steps below
  // compare old with new. The flag is cleared first, so the rise plays once, and the upgrade is
  // finished even when a model is missing and nothing can be shown.
  int from = game()->getLevel();
  int to = game()->getNextLevel();
  LevelUpModel* old = levelModel(from);
  LevelUpModel* next = levelModel(to);
  game()->hallUpgradePending = false;
  game()->finishUpgrade(to);
  if (!old || !next) return;
  QVLayerJson* layout = hall_.getHallLayout();
  std::vector<engine::FiniteTimeAction*> steps;
  auto pause = [&steps](float seconds) { steps.push_back(engine::DelayTime::create(seconds)); };
  // Star i fills when level i is left behind: 2 to 4 fills stars 2 and 3, 5 to 6 fills star 5, and
  // 0 to 1 fills none.
  for (int i = std::max(from, 1); i < std::min(to, Hall::kStarCount + 1); ++i) {
    QVSprite* star = layout->getSubSpriteByKey(QVUtils::stringAddInt("star", i, 1));
    if (!star) continue;
    steps.push_back(call([this, star] {
      star->loadSpriteTexture(Hall::kStarFull, false);
      // The two scalings take 0.25 seconds each, just the pause before the next step.
      star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 0.8f),
                                               engine::ScaleTo::create(0.25f, 0.67f)));
      sparkle(star);
    }));
    pause(0.5f);
  }
  pause(0.5f);
  for (const HallFurniture& piece : kHallFurniture) {
    int after = (next->*piece.variant)();
    if ((old->*piece.variant)() == after) continue;
    // Runs long after the loop has ended, so the piece and its variant are captured by value. The
    // sprite is looked up after the change; a key without a sprite changes with no sparkle.
    steps.push_back(call([this, layout, piece, after] {
      hall_.refurnish(piece, after);
      if (QVSprite* sprite = layout->getSubSpriteByKey(piece.key)) sparkle(sprite);
    }));
    pause(0.5f);
  }
  steps.push_back(call([] { sounds()->playEffect("voice_mibbo_upgrade_back"); }));
  hall_.runAction(engine::Sequence::create(steps));
}

void HallHearts::sparkle(engine::Node* node) {
  sounds()->playEffect("sfx_effect_star2");
  Hall::showParticles("particles/star2.plist", node, {0, 0}, 100);
}
