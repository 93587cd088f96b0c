/*
 * Builds and animates the end-of-cure card, which lives as a child of the treatment room. show()
 * finds the card by its tag or creates it, and showCard() copies the story, the mode and the
 * room's clock, from which the labels, hearts and buttons are filled before anything moves. A
 * chain of actions follows: the layout pops up, onShown() flies the title in, and the hearts fill
 * one after another. Input stays disabled until onShown() arranges its return. Both button
 * handlers leave through a curtain, but only the one for the next buttons records the cure.
 */
#include "scenes/Complete/Complete.h"

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/PData.h"
#include "app/SoundConfig.h"
#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/QVActionRemove.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Complete/CompleteRoom.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"

namespace {

// The clock, the best time and the field behind it: shown only after a timed cure.
constexpr std::initializer_list<const char*> kTimeRow = {"time", "time_people", "time_people_back"};
constexpr int kShadeOpacity = 50;
constexpr float kHeartPause = 0.4f;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}

std::string heartKey(int i) { return QVUtils::stringAddInt("heart", i, 2); }

// The story text without its last two characters: the patient's picture name.
std::string patientPictureName(int story) {
  StoryModel* model = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story);
  std::string text = model ? model->getStory() : "";
  // Shorter texts give an empty name: without the size test the unsigned subtraction would wrap
  // and substr would return the whole text. "abc01" gives "abc".
  return text.substr(0, text.size() >= 2 ? text.size() - 2 : 0);
}

}  // namespace

// A boundary value belongs to the better result: 25 gives two hearts and 62.5 gives three. On a
// 200 s clock, 75 s used leaves 62.5 % and three hearts, 80 s leaves 60 % and two, 160 s leaves 20
// % and one.
int Complete::heartsForClockLeft(float percentage) {
  if (percentage <= 0) return 0;
  if (percentage < 25) return 1;
  if (percentage < 62.5f) return 2;
  return 3;
}

Complete* Complete::show(engine::Node* room) {
  if (!room) return nullptr;
  auto* card = dynamic_cast<Complete*>(room->getChildByTag(kTag));
  if (!card) {
    card = create();
    if (!card) return nullptr;
    card->setTag(kTag);
    room->addChild(card, kZOrder);
    card->room_ = room;
    card->layout_->saveCurrentPosition();
    // Saved once, while the title still stands where the layout put it: flyInTitle() moves and
    // enlarges it, then animates back to these values.
    if (QVSprite* title = card->layout_->getSubSpriteByKey("complete")) {
      title->saveCurrentPosition();
      title->saveCurrentScale();
    }
  }
  card->showCard();
  return card;
}

bool Complete::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  initLayout();
  if (!layout_) return false;
  // The mask is added before the layout, so at equal z-order it is drawn beneath the card.
  initMask();
  addChild(layout_);
  // Above the mask, which swallows everything else.
  for (const char* key : {"next", "next_cure"})
    layout_->setSubNodeOnClick<Complete>(key, this, &Complete::onNextButtonClick, 1, kButtonTouchPriority, true);
  layout_->setSubNodeOnClick<Complete>("rest", this, &Complete::onRestButtonClick, 1, kButtonTouchPriority,
                                       true);
  return true;
}

void Complete::initLayout() {
  layout_ = QVLayerJson::create(kLayoutFile);
  if (!layout_) return;
  placeAsScreenRoot(layout_);
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(-10);
  layout_->swallowTouches = false;
}

void Complete::initMask() {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  mask_ = QVLayer::create();
  mask_->clickAble = true;
  mask_->noClickMoveEffect();
  mask_->swallowTouches = true;
  mask_->setNewTouchPriority(kMaskTouchPriority);
  // Twice the window and centred on it, so the shade reaches past the edges: a window 1000 wide
  // gets a shade from -500 to 1500.
  shade_ = engine::LayerColor::create({0, 0, 0, kShadeOpacity}, window.width * 2, window.height * 2);
  shade_->setAnchorPoint({0.5f, 0.5f});
  // Makes the position refer to the anchor, the layer's middle, rather than to its corner.
  shade_->ignoreAnchorPointForPosition(false);
  shade_->setPosition({window.width / 2, window.height / 2});
  mask_->addChild(shade_);
  addChild(mask_);
}

void Complete::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  engine::TextureCache::instance().removeUnusedTextures();
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "onEnterTransitionDidFinish", "removeUnusedTextures...");
}

// --- Showing ---

void Complete::showCard() {
  GameManager* game = GameManager::sharedGameManager();
  auto* room = dynamic_cast<CompleteRoom*>(room_);
  story_ = game->getStoryId();
  timed_ = game->getGameMode() == kGameModeChallenge;
  // Without a CompleteRoom, or outside the timed mode, the clock counts as full, so the later
  // tests for an empty clock fail.
  clockLeft_ = room && timed_ ? room->getClockPercentage() : 100;
  elapsed_ = room ? room->getCureElapsedTime() : 0;
  fillPatient();
  fillHearts();
  setVisible(true);
  mask_->setVisible(true);
  // Stops a pop-up still running from an earlier showing of the same card, whose onShown() would
  // otherwise enable the buttons early.
  layout_->stopAllActions();
  layout_->setScale(TO_SCALE_HEIGHT * 0.9f);
  layout_->runActionFadeOut(0, 0, false, 5, true);
  layout_->runActionFadeIn(0.3f, 0, false, 5, false);
  setEnabled(false, true);
  layout_->runAction(engine::Sequence::create(
      engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, TO_SCALE_HEIGHT)),
      call([this] { onShown(); })));
}

void Complete::fillPatient() {
  auto patient = PData::getPatientByStoryId(story_);
  setLabel("name_people", patient ? patient->getString("realname") : "");
  setLabel("age_people", patient ? patient->getString("age") : "");
  // A patient whose time ran out is still waiting for the cure: not the cured patient's smile.
  const char* mood = timed_ && clockLeft_ <= 0 ? "_waiting" : "";
  if (QVSprite* photo = layout_->getSubSpriteByKey("photo"))
    photo->loadSpriteTexture("game/complete/" + patientPictureName(story_) + mood + ".png", false);
  if (timed_) {
    setLabel("time_people", GameManager::getCureTimeStr(static_cast<int>(elapsed_)));
  } else {
    setVisibleOf(kTimeRow, false);
  }
}

void Complete::fillHearts() {
  setVisibleOf({"heart01", "heart02", "heart03"}, false);
  if (timed_) {
    hearts_ = heartsForClockLeft(clockLeft_);
    // All three places start empty whatever was earned; fillHeartsAction() later swaps in the full
    // picture for the earned ones.
    for (int i = 1; i <= 3; ++i) {
      if (QVSprite* heart = layout_->getSubSpriteByKey(heartKey(i))) {
        heart->loadSpriteTexture(kEmptyHeart, false);
        heart->setVisible(true);
      }
    }
  } else {
    // The ordinary mode has one fixed heart in the middle place; fillHeartsAction() relies on the
    // same index 2.
    hearts_ = 1;
    setVisibleOf({"heart02"}, true);
  }
  GameManager::sharedGameManager()->setWinHeart(story_, hearts_);
  success_ = hearts_ > 0;
  setVisibleOf({"sorry"}, false);
  if (timed_) fillTimedButtons(clockLeft_);
}

// Picks the buttons by result: an empty clock shows the apology with rest and next, one or two
// hearts show next and rest, three show only next_cure. It must run after fillHearts() has set
// hearts_ and hidden "sorry".
void Complete::fillTimedButtons(float percentage) {
  if (percentage <= 0) {
    setVisibleOf(kTimeRow, false);
    setVisibleOf({"next_cure", "complete"}, false);
    setVisibleOf({"sorry", "rest", "next"}, true);
    return;
  }
  bool allHearts = hearts_ == 3;
  setVisibleOf({"next"}, !allHearts);
  setVisibleOf({"rest"}, !allHearts);
  setVisibleOf({"next_cure"}, allHearts);
  setVisibleOf(kTimeRow, true);
}

void Complete::onShown() {
  if (timed_ && clockLeft_ <= 0) {
    setEnabled(true, true);
    return;
  }
  flyInTitle();
  // The 0.7 s matches the title's 0.2 s wait plus its 0.5 s flight, so the buttons answer once it
  // has landed, while the hearts are still to fill.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.7f),
                                     QVActionSetEnabled::create(true, true)));
}

void Complete::flyInTitle() {
  QVSprite* title = layout_->getSubSpriteByKey("complete");
  if (!title) return;
  engine::Director* director = engine::Director::getInstance();
  engine::Size visible = director->getVisibleSize();
  engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2};
  title->stopAllActions();
  // The centre is in world coordinates and must be converted, since a node's position is measured
  // in its parent.
  title->setPosition(title->getParent()->convertToNodeSpace(centre));
  title->setScale(3.0f);
  title->setVisible(true);
  title->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::Show::create(), call([] { playSound("sfx_treat_9"); }),
      engine::Spawn::create(engine::MoveTo::create(0.5f, title->getSavedPosition()),
                            engine::ScaleTo::create(0.5f, title->getSavedScaleX(), title->getSavedScaleY())),
      engine::DelayTime::create(0.2f), fillHeartsAction()));
}

// Builds one fill and one 0.4 s pause per earned heart, so three hearts take 1.2 s. hearts_ is
// read while the sequence is being built, not while it plays.
engine::FiniteTimeAction* Complete::fillHeartsAction() {
  std::vector<engine::FiniteTimeAction*> steps;
  int first = timed_ ? 1 : 2;
  int last = timed_ ? hearts_ : 2;
  for (int i = first; i <= last; ++i) {
    QVSprite* heart = layout_->getSubSpriteByKey(heartKey(i));
    if (!heart) continue;
    steps.push_back(call([this, heart] { fillHeart(heart); }));
    steps.push_back(engine::DelayTime::create(kHeartPause));
  }
  // With no heart to fill, a zero delay takes the place of the steps, so the caller's sequence
  // still receives an action.
  if (steps.empty()) steps.push_back(engine::DelayTime::create(0));
  return engine::Sequence::create(steps);
}

void Complete::fillHeart(QVSprite* heart) {
  heart->loadSpriteTexture(kFullHeart, false);
  if (engine::ParticleSystem* stars = engine::ParticleSystem::create("particles/star2.plist")) {
    // The stars join the heart's parent, where the heart's own position is valid for them, one z
    // step above it.
    stars->setPosition(heart->getPosition());
    stars->setAutoRemoveOnFinish(true);
    heart->getParent()->addChild(stars, heart->getZOrder() + 1);
  }
  playSound("sfx_hall_12");
}

// --- Leaving ---

void Complete::onNextButtonClick(engine::Node* node, void*) {
  // Disabled first, so a second tap cannot record the cure again while the curtain closes.
  disableButton(node);
  // A failed timed cure moves on unrecorded; -1 is passed for a cure without a time.
  if (success_)
    GameManager::sharedGameManager()->recordCure(story_, hearts_, timed_ ? static_cast<int>(elapsed_) : -1);
  playSound("sfx_general_1");
  Middle::showCurtainBefore(room_, kJumpTreatToHall);
}

void Complete::onRestButtonClick(engine::Node* node, void*) {
  disableButton(node);
  playSound("sfx_general_1");
  Middle::showCurtainBefore(room_, kJumpReplayTreat);
}

// --- Helpers ---

void Complete::disableButton(engine::Node* node) {
  if (QVBase* button = QVBase::convertToQVBase(node)) button->setEnabled(false, true);
}

// Keys the layout does not have are skipped.
void Complete::setVisibleOf(std::initializer_list<const char*> keys, bool visible) {
  for (const char* key : keys)
    if (engine::Node* node = layout_->getSubNodeByKey(key)) node->setVisible(visible);
}

void Complete::setLabel(const char* key, const std::string& text) {
  if (engine::LabelTTF* label = layout_->getSubLabelByKey(key)) label->setString(text);
}
