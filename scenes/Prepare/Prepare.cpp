/*
 * Shows a patient's case card over the hall and acts on its four buttons. Each hall holds at most
 * one card, found by its tag; it is made once, parked out of sight and filled again when another
 * story is shown. Showing drops the card in while a dark mask fades in and blocks the hall. From
 * there the player closes it, sends the patient away after a confirmation, or starts the
 * treatment, which stores story and mode in GameManager and closes the curtain over the hall.
 */
#include "scenes/Prepare/Prepare.h"

#include <algorithm>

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
#include "framework/QVActionHide.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/PrepareHall.h"

namespace {

// Each of the four button handlers asks canClick with this time first and does nothing when it is
// refused.
constexpr std::int64_t kClickQuietMs = 500;
constexpr float kFadeTick = 0.01f;
constexpr const char* kFadeInKey = "prepareMaskFadeIn";
constexpr const char* kFadeOutKey = "prepareMaskFadeOut";
// The order is shared with the tables in playButtonAni, which are read by the same index.
constexpr const char* kButtons[] = {"challenge", "cure", "leave"};

// One breathing cycle of a button: four scales of `step` seconds each, the first squeezed by y1.
engine::FiniteTimeAction* breathe(float step, float y1) {
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(step, 1.05f, y1), engine::ScaleTo::create(step, 1, 1),
      engine::ScaleTo::create(step, 0.95f, 1.03f), engine::ScaleTo::create(step, 1, 1)));
}

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

void logTextureCache(const char* operation) {
  MB_LOGD(QVUtils::kLogTag, "%s: %s %d", operation, "textures in the cache:",
          static_cast<int>(engine::TextureCache::instance().textureCount()));
}

}  // namespace

// Fails without a layout, so a card that was created has one, and the other methods use layout_
// without a check.
bool Prepare::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  initSceneJson(kLayoutFile);
  return layout_ != nullptr;
}

void Prepare::initSceneJson(const std::string& path) {
  layout_ = QVLayerJson::create(path);
  if (!layout_) return;
  placeAsScreenRoot(layout_);
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(-10);
  layout_->swallowTouches = false;
  // Called before the layout is added: both are children with the same z-order, so the one added
  // first, the mask, is drawn beneath the card.
  initMask();
  initButtons();
  addChild(layout_);
}

// The holder takes and swallows the touches, which keeps the hall below from reacting; the colour
// layer inside it is only the darkness. That layer is twice the window's size and centred, so it
// reaches past every edge.
void Prepare::initMask() {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  maskHolder_ = QVLayer::create();
  maskHolder_->clickAble = true;
  maskHolder_->noClickMoveEffect();
  maskHolder_->swallowTouches = true;
  maskHolder_->setNewTouchPriority(kMaskTouchPriority);
  addChild(maskHolder_);
  mask_ = engine::LayerColor::create({0, 0, 0, kMaskOpacity}, window.width * 2, window.height * 2);
  mask_->setAnchorPoint({0.5f, 0.5f});
  mask_->ignoreAnchorPointForPosition(false);
  mask_->setPosition({window.width / 2, window.height / 2});
  maskHolder_->addChild(mask_);
}

void Prepare::initButtons() {
  layout_->setSubNodeOnClick<Prepare>("close", this, &Prepare::onCloseButtonClick, 1,
                                      kCloseTouchPriority, true);
  layout_->setSubNodeOnClick<Prepare>("challenge", this, &Prepare::onChallengeButtonClick, 1,
                                      kButtonTouchPriority, true);
  layout_->setSubNodeOnClick<Prepare>("cure", this, &Prepare::onCureButtonClick, 1,
                                      kButtonTouchPriority, true);
  layout_->setSubNodeOnClick<Prepare>("leave", this, &Prepare::onLeaveButtonClick, 1,
                                      kButtonTouchPriority, true);
}

void Prepare::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  engine::TextureCache::instance().removeUnusedTextures();
  logTextureCache("removeUnusedTextures...");
}

void Prepare::onExit() {
  logTextureCache("Prepare::onExit");
  QVLayer::onExit();
}

// --- Finding and showing the card ---

Prepare* Prepare::cardOf(engine::Node* hall) {
  // Finds the hall's card or makes and parks it: invisible, and moved sideways by kParkedOffset.
  // Null without a hall or when the card cannot be made.
  if (!hall) return nullptr;
  if (auto* card = dynamic_cast<Prepare*>(hall->getChildByTag(kTag))) return card;
  Prepare* card = create();
  if (!card) return nullptr;
  card->setTag(kTag);
  hall->addChild(card, kZOrder);
  card->hall_ = hall;
  card->layout_->saveCurrentPosition();
  // Must be read before the card is parked below, since every later movement is reckoned from this
  // position.
  card->restingPosition_ = card->layout_->getPosition();
  card->layout_->setVisible(false);  // parked until shown
  card->maskHolder_->setVisible(false);
  card->setVisible(false);
  card->layout_->setPositionX(card->restingPosition_.x + kParkedOffset);
  return card;
}

// Makes the card ahead of time, so that the first show need not load the layout.
Prepare* Prepare::preload(engine::Node* hall) { return cardOf(hall); }

// A card that is already on screen, or still on its way out, is left as it is. It is returned all
// the same, so a non-null result does not mean that this patient is the one shown.
Prepare* Prepare::show(engine::Node* hall, engine::Node* patientNode) {
  Prepare* card = cardOf(hall);
  if (card && patientNode && !(card->isVisible() && card->layout_->isVisible()))
    card->showFor(patientNode);
  return card;
}

// Goes from the story to its patient, then to the hall layout's layer for that patient and to the
// node stored as that layer's user object: a patient named "anna" is looked up under "anna_layer".
// Null when any link is missing, so a caller can fall back on a node of its own.
Prepare* Prepare::show(engine::Node* hall, int story) {
  auto patient = PData::getPatientByStoryId(story);
  auto* host = dynamic_cast<PrepareHall*>(hall);
  if (!patient || !host || !host->getHallLayout()) return nullptr;
  QVLayer* layer = host->getHallLayout()->getSubLayerByKey(patient->getString("name") + "_layer");
  auto* patientNode = layer ? dynamic_cast<engine::Node*>(layer->getUserObject()) : nullptr;
  if (!patientNode) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s %d", "Prepare::show", "no seated patient of story", story);
    return nullptr;
  }
  return show(hall, patientNode);
}

void Prepare::showFor(engine::Node* patientNode) {
  auto* base = QVBase::convertToQVBase(patientNode);
  int story = base ? static_cast<int>(base->getUserTag()) : -1;
  // The story number travels in the node's user tag; a node that is no QVBase counts as -1.
  // Pictures and labels are filled only when the story differs from the one on the card.
  if (story != story_) initWithStroy(story);
  patientNode_ = patientNode;
  setVisible(true);
  maskHolder_->setVisible(true);
  setMaskFade(true);
  engine::Vec2 rest = restingPosition_;
  // Stops a departure that may still be running; its last steps would hide the card just shown.
  layout_->stopAllActions();
  layout_->setPosition({rest.x, rest.y + kParkedOffset});
  // The card falls from kParkedOffset above to 30 units below its place in 0.3 s and settles in
  // another 0.1 s. Only then do the buttons start to breathe.
  layout_->runAction(engine::Sequence::create(
      engine::Show::create(), engine::MoveTo::create(0.3f, {rest.x, rest.y - 30}),
      engine::MoveTo::create(0.1f, rest), engine::CallFunc::create([this] { onShowed(); })));
}

void Prepare::onShowed() { playButtonAni(); }

// --- Filling ---

void Prepare::initWithStroy(int story) {
  // Set first, because fillPatientLabels reads it. A story without a model keeps the pictures that
  // were there.
  story_ = story;
  if (StoryModel* model = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story))
    fillPictures(model->getStory());
  fillPatientLabels();
  setLabel("time_people", GameManager::getCureTimeStr(GameManager::sharedGameManager()->getCureTime(story)));
}

void Prepare::fillPictures(const std::string& storyText) {
  if (QVSprite* picture = layout_->getSubSpriteByKey("story"))
    picture->loadSpriteTexture("game/prepare/" + storyText + ".png", false);
  // The last two characters are cut off to get the photo's name: "anna02" shows anna02.png and
  // photo_anna.png. The size test keeps the unsigned subtraction from wrapping round on a text
  // shorter than two characters.
  std::string patient = storyText.substr(0, storyText.size() >= 2 ? storyText.size() - 2 : 0);
  if (QVSprite* photo = layout_->getSubSpriteByKey("photo"))
    photo->loadSpriteTexture("game/prepare/photo_" + patient + ".png", false);
}

void Prepare::fillPatientLabels() {
  auto patient = PData::getPatientByStoryId(story_);
  // Empty texts are set on purpose when no patient is found, so that the previous patient's name
  // and age do not remain.
  setLabel("name_people", patient ? patient->getString("realname") : "");
  setLabel("age_people", patient ? patient->getString("age") : "");
}

void Prepare::setLabel(const char* key, const std::string& text) {
  if (engine::LabelTTF* label = layout_->getSubLabelByKey(key)) label->setString(text);
}

// --- Buttons ---

void Prepare::playButtonAni() {
  static constexpr float kSteps[] = {0.4f, 0.3f, 0.6f};
  static constexpr float kSqueeze[] = {0.97f, 0.97f, 0.9f};
  for (int i = 0; i < 3; ++i) {
    if (engine::Node* button = layout_->getSubNodeByKey(kButtons[i])) {
      button->stopAllActions();
      button->runAction(breathe(kSteps[i], kSqueeze[i]));
    }
  }
}

void Prepare::stopButtonAni() {
  for (const char* key : kButtons) {
    if (engine::Node* button = layout_->getSubNodeByKey(key)) {
      button->stopAllActions();
      // The stop can catch a button in mid-breath, at 0.95 for example, so the scale is put back
      // by hand.
      button->setScale(1);
    }
  }
}

void Prepare::onCloseButtonClick(engine::Node*, void*) {
  if (!QVUtils::canClick(kClickQuietMs)) return;
  stopButtonAni();
  setMaskFade(false);
  playSound("sfx_general_5");
  leaveScreen();
}

void Prepare::onCureButtonClick(engine::Node*, void*) {
  if (QVUtils::canClick(kClickQuietMs)) startTreatment(kGameModeCure);
}

void Prepare::onChallengeButtonClick(engine::Node*, void*) {
  if (QVUtils::canClick(kClickQuietMs)) startTreatment(kGameModeChallenge);
}

// Story and mode are stored before the curtain starts, ready for the treatment scene. The curtain
// goes on the hall and not on the card, so it covers both.
void Prepare::startTreatment(int mode) {
  playSound("sfx_general_1");
  GameManager* game = GameManager::sharedGameManager();
  game->setStoryId(story_);
  game->setGameMode(static_cast<GameMode>(mode));
  Middle::showCurtainBefore(hall_, kJumpToTreat);
}

void Prepare::onLeaveButtonClick(engine::Node*, void*) {
  if (!QVUtils::canClick(kClickQuietMs)) return;
  playSound("sfx_general_1");
  // Nothing about the patient changes until the dialog is answered with yes.
  zf::ConfirmDialog::show(this, zf::ConfirmDialog::kLeave, &Prepare::onYesClickCallBack);
}

void Prepare::onYesClickCallBack(engine::Node*, int) {
  stopButtonAni();
  if (PrepareHall* host = hall()) {
    host->playGiveUpAni(patientNode_.get());
  } else {
    PData::changeStatus(kPatientGaveUp, story_);  // no hall to do it
  }
  leaveScreen();
}

// Bounces and rises out of sight, then hides the card; the hall's hint arrows start again.
void Prepare::leaveScreen() {
  engine::Vec2 rest = restingPosition_;
  layout_->stopAllActions();
  // The whole exit takes 0.5 s. The card hides itself last, and until the layout is hidden show()
  // still counts it as on screen.
  layout_->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.1f, {rest.x, rest.y - 30}), engine::MoveTo::create(0.1f, rest),
      engine::MoveTo::create(0.3f, {rest.x, rest.y + kParkedOffset}), engine::Hide::create(),
      QVActionHide::create(maskHolder_), QVActionHide::create(this)));
  // Called at once, while the card is still moving.
  if (PrepareHall* host = hall()) host->playPatientArrowAni();
}

// --- Mask ---

void Prepare::stopFadeTimer() {
  unschedule(kFadeInKey);
  unschedule(kFadeOutKey);
}

void Prepare::setMaskFade(bool in) {
  // Both timers are removed first, so that a fade in and a fade out never change the opacity
  // against each other.
  stopFadeTimer();
  if (in) {
    schedule(kFadeInKey, [this](float dt) { fadeInMaskLayerTimer(dt); }, kFadeTick);
  } else {
    schedule(kFadeOutKey, [this](float dt) { fadeOutMaskLayerTimer(dt); }, kFadeTick);
  }
}

void Prepare::fadeInMaskLayerTimer(float dt) {
  float opacity = std::min<float>(kMaskOpacity, mask_->getOpacity() + kMaskFadePerSecond * dt);
  // The opacity is stored as a whole number, so the fraction is lost at each tick. A step below 1
  // would leave the fade in standing still: with ticks of 0.01 s the rate has to be above about
  // 100 a second.
  mask_->setOpacity(static_cast<std::uint8_t>(opacity));
  if (opacity >= kMaskOpacity) unschedule(kFadeInKey);
}

void Prepare::fadeOutMaskLayerTimer(float dt) {
  // Held at 0, because a negative value cannot be converted to the unsigned byte. From 1 with a
  // step of 0.6 the mask stores 0, and the next tick reaches 0 exactly and ends the timer.
  float opacity = std::max(0.f, mask_->getOpacity() - kMaskFadePerSecond * dt);
  mask_->setOpacity(static_cast<std::uint8_t>(opacity));
  if (opacity <= 0) unschedule(kFadeOutKey);
}

// Null when the card has no parent hall or that node is no PrepareHall; callers test for it.
PrepareHall* Prepare::hall() const { return dynamic_cast<PrepareHall*>(hall_); }
