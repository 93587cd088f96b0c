// Index of this file:
// - Layout
// - Story
// - Plates
// - Zoom, record
// - Entering and leaving
// - Clock
// - The end of the cure
// - Back

#include "scenes/Treat/Treat.h"

#include <array>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/LevelUpModel.h"
#include "app/SceneLoader.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "characters/Mibbo.h"
#include "characters/PeopleModel.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "framework/QVSprite.h"
#include "framework/QVTouchEvent.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ConfirmDialog.h"
#include "kit/ZFToolbar.h"
#include "platform/QVUtils.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "tools/base/PBase.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_SCENE(Treat, "treat");

namespace {
constexpr int kLayoutTouchPriority = -10;
constexpr int kBackKeyPriority = -128;
constexpr const char* kRecordSkeleton = "game/skeleton/record/record.json";
constexpr const char* kRecordAtlas = "game/skeleton/record/record.atlas";
constexpr int kCheerCount = 5;
constexpr float kFinishDelay = 2;
constexpr float kCheerInterval = 0.4f;
constexpr int kMinuteActionTag = 1;
constexpr float kDoctorRise = 340;        // from below the bottom edge
constexpr float kDoctorRiseSeconds = 0.35f;
constexpr const char* kDoctorCheer = "aniHappy02";  // both arms up

// The slot is a static inside the function, so it exists from the first call on, even one made
// while other statics are still being built. The setter and showComplete() share it through the
// returned reference; an empty slot means that no opener was set.
Treat::CardOpener& completionOpener() {
  static Treat::CardOpener opener;
  return opener;
}
Treat::CardOpener& checkListOpener() {
  static Treat::CardOpener opener;
  return opener;
}

GameManager* game() { return GameManager::sharedGameManager(); }
bool timedMode() { return game()->getGameMode() == kGameModeChallenge; }
std::string twoDigits(const std::string& prefix, int n) { return QVUtils::stringAddInt(prefix, n, 2); }

// The x of the layout point that sits at a window point, in the layout's own space.
float layoutX(QVLayerJson* layout, engine::Vec2 windowPoint) {
  // The conversion runs through the layout's scale and position, so initLayout() must set both
  // before a helper asks for an edge.
  return layout->convertToNodeSpace(windowPoint).x;
}
// The visible left edge in the layout's units: 0 on 4:3, below 0 on wider screens.
float visibleLeftX(QVLayerJson* layout) {
  return layoutX(layout, engine::Director::getInstance()->getVisibleOrigin());
}
// The visible right edge in the layout's units: 1024 on 4:3, further out on wider screens.
float visibleRightX(QVLayerJson* layout) {
  engine::Director* director = engine::Director::getInstance();
  // The window's width is added to the visible origin before the conversion, so the result is in
  // layout units and can be compared with the positions of the layout's children.
  return layoutX(layout, director->getVisibleOrigin() + engine::Vec2{director->getWinSize().width, 0});
}
constexpr float kDesignWidth = 1024;
}  // namespace

// The patient of the story being treated and the case record, read ahead behind the curtain.
static const SceneReadAhead kTreatReadAhead("treat", [] {
  // The record's files are in the list even when the story has no model. The story id is read when
  // this function runs, so the story has to be chosen before the read-ahead starts.
  SceneLoader::Skeletons skeletons{{kRecordSkeleton, kRecordAtlas}};
  int story = GameManager::sharedGameManager()->getStoryId();
  if (StoryModel* model = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story))
    skeletons.push_back(PeopleModel::skeletonFiles(model->getModel()));
  return skeletons;
});

void Treat::setCompletionOpener(CardOpener opener) { completionOpener() = std::move(opener); }
void Treat::setCheckListOpener(CardOpener opener) { checkListOpener() = std::move(opener); }

engine::Scene* Treat::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kTag);
  // A room that fails to build leaves an empty tagged scene rather than a null one, so a caller
  // gets a scene either way.
  if (Treat* room = create()) scene->addChild(room, 0, kTag);
  return scene;
}

// The order matters: story_ picks the bed that placePlates() measures from, and the plates must
// stand in their final columns before setUpStory(), because each tool takes its plate's position
// as its start point. A missing layout fails the whole room; later methods use layout_ without a
// check.
bool Treat::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  story_ = game()->getStoryId();
  initLayout();
  if (!layout_) return false;
  placePlates();
  if (QVLayer* zoom = layout_->getSubLayerByKey("zoomLayer")) {
    // With the anchor in the middle and respected for the position, the scaling of sceneZoomIn()
    // and sceneZoomOut() grows and shrinks the picture about its centre instead of a corner.
    zoom->setAnchorPoint({0.5f, 0.5f});
    zoom->ignoreAnchorPointForPosition(false);
  }
  setUpStory();
  clockLayer_ = layout_->getSubNodeByKey("clock_layer");
  if (timedMode()) startClock();
  else if (clockLayer_) clockLayer_->setVisible(false);
  return true;
}

// The tools are no children of the room: their own actions (which keep them alive) stop with it.
void Treat::cleanup() {
  for (const engine::RefPtr<PBase>& tool : tools_) tool->cleanup();
  QVLayer::cleanup();
}

Treat::~Treat() {
  // The tools keep plain pointers to the room; they must not outlive it in a usable state.
  tools_.clear();
}

// --- Layout ---

void Treat::initLayout() {
  layout_ = QVLayerJson::create(kLayoutFile);
  if (!layout_) return;
  layout_->setScale(TO_SCALE_HEIGHT);
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  engine::Size window = engine::Director::getInstance()->getWinSize();
  layout_->setPosition({window.width / 2, window.height / 2});
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(kLayoutTouchPriority);
  layout_->swallowTouches = false;
  // These helpers look up nodes by key and use the layout's transform, so they come after the
  // layout is created, scaled and positioned.
  applyLevelLook();
  initBackButton();
  initToolbar();
  initRecord();
  addChild(layout_);
}

void Treat::applyLevelLook() {
  LevelUpModel* level = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(game()->getLevel());
  // A level without a catalogue entry, or with a room level of 0 or less, falls back to look 1.
  // Room level 2, for example, gives "game/treat/plate/lv2.png" for the plates and
  // "game/treat/ground/lv2_leftup.png" for one floor part.
  std::string look = std::to_string(level && level->getRoomLevel() > 0 ? level->getRoomLevel() : 1);
  // A key the layout lacks is skipped, so a layout with fewer beds or floor parts still loads.
  auto load = [this](const std::string& key, const std::string& file) {
    if (QVSprite* sprite = layout_->getSubSpriteByKey(key)) sprite->loadSpriteTexture(file, false);
  };
  for (int i = 1; i <= kPlateCount; ++i) load(twoDigits("plate", i), "game/treat/plate/lv" + look + ".png");
  // In the keys the first digit is the column (0 left, 1 right) and the second the row (0 down, 1
  // up).
  const std::array<std::pair<const char*, const char*>, 4> floor{{
      {"bg00", "_leftdown"}, {"bg01", "_leftup"}, {"bg10", "_rightdown"}, {"bg11", "_rightup"}}};
  for (auto [key, part] : floor) load(key, "game/treat/ground/lv" + look + part + ".png");
  for (int j = 1; j <= 3; ++j) load(twoDigits("bed", j), "game/treat/bed/lv" + look + ".png");
}

void Treat::initBackButton() {
  QVSprite* back = layout_->getSubSpriteByKey("back");
  if (!back) return;
  back->setOnClick(this, &Treat::onBackClick);
  back->defaultClickMoveEffect();
  // Keep the button at the visible left edge on screens cropped at the sides.
  engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
  engine::Vec2 layoutPoint = layout_->convertToWorldSpace(origin);
  // With the visible origin at 0, a layout edge outside the window gives a negative c and the
  // subtraction moves the button right, into view; an edge inside the window gives a positive c
  // and moves it left.
  float c = convertToNodeSpace(layoutPoint).x;
  back->setPositionX(back->getPositionX() - c);
}

void Treat::initToolbar() {
  zf::ZFToolbar* toolbar = zf::ZFToolbar::create(this, &Treat::onToolbarClick);
  if (!toolbar) return;
  // This item has nothing to show and exists for its tag: onToolbarClick() recognises the back key
  // by it and asks the same question as the back button on screen.
  QVSprite* key = toolbar->addSpriteMenuItem("base/none.png", 0, 0, zf::ZFToolbar::kBackKeyItemTag, 1,
                                             nullptr, nullptr, 0, kBackKeyPriority);
  if (key) key->setVisible(false);
  addChild(toolbar, 10);
}

void Treat::initRecord() {
  // The case record (its tap area holds the skeleton) keeps its place by the visible right edge
  // on screens wider than 4:3.
  if (engine::Node* area = layout_->getSubNodeByKey("record_layer"))
    area->setPositionX(area->getPositionX() + visibleRightX(layout_) - kDesignWidth);
  if (QVLayer* area = layout_->getSubLayerByKey("record_layer")) {
    area->setOnClick(this, &Treat::onRecordClick);
    // A press dims the record and its end restores it. onRecordWillMoveTo() answers false to each
    // move, so the area stays where it was put although moveAble is set.
    area->setOnTouchAble(nullptr, &Treat::onRecordTouchAble);
    area->setOnTouchEnded(nullptr, &Treat::onRecordTouchEnded);
    area->setOnWillMoveTo(nullptr, &Treat::onRecordWillMoveTo);
    area->defaultClickMoveEffect();
    area->moveAble = true;
  }
  QVSkeletonAnimation* record = QVSkeletonAnimation::createWithFile(kRecordSkeleton, kRecordAtlas, 1);
  // record_ is set after the swap has succeeded. Without a "record" node in the layout it stays
  // null, and the methods that animate or tint the record do nothing.
  if (!record || !layout_->replaceSubNode("record", record, true)) return;
  record_ = record;
  record_->setToSetupPose();
}

void Treat::placePlates() {
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 origin = director->getVisibleOrigin();
  float left = layoutX(layout_, origin);
  float right = visibleRightX(layout_);
  StoryModel* story = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story_);
  // An unknown story is measured against bed 1, so the plates still get their columns; without
  // that bed's sprite they stay where the layout put them.
  QVSprite* bed = layout_->getSubSpriteByKey(twoDigits("bed", story ? story->getBed() : 1));
  if (!bed) return;
  float bedLeft = bed->getPositionX() - bed->getContentSize().width * 0.5f;
  // With the visible edges at 0 and 1024 and the bed's left edge at 262, the column is (262 + 50 -
  // 0) / 2 = 156: the left plates go to x 156 and the right ones to 868. With edges at -100 and
  // 1124 it is 206, which gives 106 and 918.
  float column = (bedLeft + 50 - left) * 0.5f;
  for (int i = 1; i <= kPlateCount; ++i) {
    QVSprite* plate = getPlate(i);
    if (!plate) continue;
    // The move is worked out as a shift, not a new x, so that the badge and the tick keep their
    // own offsets from the plate.
    float shift = (i <= 3 ? left + column : right - column) - plate->getPositionX();
    // The plate's number badge and its cure tick move with it (all are children of the layout).
    for (engine::Node* node : {static_cast<engine::Node*>(plate), layout_->getSubNodeByKey("no" + std::to_string(i)),
                               layout_->getSubNodeByKey(twoDigits("correct", i))})
      if (node) node->setPositionX(node->getPositionX() + shift);
    // glideHome() brings the plate back to this saved place, so it has to be saved after the shift
    // and before prepareFlyIn() pushes the plate out.
    plate->saveCurrentPosition();
  }
}

// --- Story ---

void Treat::setUpStory() {
  // Without a story model the room opens with no patient and no tools. The plates then get no
  // touch callbacks from setUpPlate(), and checkIsFinishAllCure() can't count any cure.
  StoryModel* story = StoryConfig::sharedStoryConfig()->getStoryModelByNo(story_);
  if (!story) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s %d", "Treat", "no story", story_);
    return;
  }
  // The patient comes before the tools because setUpPlate() makes no tool without one. The tools
  // are made in separate build steps, so code added to this method must not count on finding them
  // on the plates yet.
  patient_ = PeopleModel::create(story->getModel());
  if (patient_) placePatient(story->getModel());
  // A tool a frame while the curtain is closed: each one makes its pictures and copies.
  for (int i = 1; i <= kPlateCount; ++i)
    SceneLoader::buildStep([this, i, tool = story->getToolByToolId(i)] { setUpPlate(i, tool); });
  for (int j = 1; j <= 3; ++j)
    if (engine::Node* bed = layout_->getSubNodeByKey(twoDigits("bed", j)))
      bed->setVisible(j == story->getBed());
  // The last two characters of the story text are cut for the picture names, so "abc01" and
  // "abc02" share "abc.png" and "abc_hand.png". A text of two characters or fewer is used whole,
  // which also keeps the subtraction from going below zero.
  const std::string& text = story->getStory();
  dressBed(story->getModel(), text.size() > 2 ? text.substr(0, text.size() - 2) : text);
}

// In the place of the layout's node of the model name; a layout without one still gets the patient
// (at the centre of the zoom layer), since the tools hang their marks on it.
void Treat::placePatient(const std::string& modelName) {
  if (layout_->replaceSubNode(modelName, patient_, true)) return;
  MB_LOGW(QVUtils::kLogTag, "%s: %s", "Treat: no place in the layout for", modelName.c_str());
  engine::Node* zoom = layout_->getSubNodeByKey("zoomLayer");
  engine::Node* parent = zoom ? zoom : layout_;
  patient_->setPosition({parent->getContentSize().width / 2, parent->getContentSize().height / 2});
  parent->addChild(patient_);
  // Registers the patient under the model name, so that a later lookup by that key finds it just
  // as if the layout had held a place for it.
  layout_->addSubNode(modelName, patient_);
}

// Wires the plate first and then tries to give it a tool. A plate whose tool can't be made or
// fails initTool() keeps its callbacks but has no user object, and activeTool() then ignores its
// touches.
void Treat::setUpPlate(int plate, int toolNo) {
  QVSprite* sprite = getPlate(plate);
  if (!sprite) return;
  sprite->setOnTouchAble(this, &Treat::onPlateTouchAble);
  sprite->setOnWillMoveTo(nullptr, &Treat::onPlateWillMoveTo);
  sprite->setOnTouchEnded(nullptr, &Treat::onPlateTouchEnded);
  sprite->moveAble = true;
  sprite->swallowTouches = false;
  sprite->setUserTag(static_cast<float>(plate));
  PBase* tool = patient_ ? createToolByNo(toolNo) : nullptr;
  if (!tool) return;
  tool->setPlateNumber(plate);
  // The tool's number and start point are set before initTool(), so that they are in place while
  // it builds itself.
  tool->setStartPoint(sprite->getPosition());
  if (!tool->initTool(this)) return;
  // The tool is never in the running scene; its own timers and actions must run anyway.
  tool->resumeSchedulerAndActions();
  // The user object is how touches, icons and the cure count find the tool from its plate. The
  // entry in tools_ is the room's own reference, which cleanup() goes through and the destructor
  // drops.
  sprite->setUserObject(tool);
  tools_.emplace_back(tool);
}

void Treat::dressBed(const std::string& modelName, const std::string& storyText) {
  // One hand picture serves both hands; the left one is mirrored. The node keys begin with the
  // model's name, while the pictures are chosen by the shortened story text.
  const std::string hand = "game/treat/quilt/" + storyText + "_hand.png";
  if (engine::Node* pillow = layout_->getSubNodeByKey(modelName + "_pillow")) pillow->setVisible(true);
  if (QVSprite* quilt = layout_->getSubSpriteByKey(modelName + "_quilt")) {
    quilt->loadSpriteTexture("game/treat/quilt/" + storyText + ".png", false);
    quilt->setVisible(true);
  }
  if (QVSprite* left = layout_->getSubSpriteByKey(modelName + "_left")) {
    left->setVisible(true);
    left->loadSpriteTexture(hand, false);
    left->setFlipX(true);
  }
  if (QVSprite* right = layout_->getSubSpriteByKey(modelName + "_right")) {
    right->setVisible(true);
    right->loadSpriteTexture(hand, false);
  }
}

PBase* Treat::createToolByNo(int toolNo) { return ToolRegistry::createTool(toolNo); }

QVSprite* Treat::getPlate(int plate) const {
  return layout_ ? layout_->getSubSpriteByKey(twoDigits("plate", plate)) : nullptr;
}

PBase* Treat::getToolOnPlate(int plate) const {
  QVSprite* sprite = getPlate(plate);
  // Null covers a missing plate, a plate without a user object and a user object that isn't a
  // tool, so callers need a single check.
  return sprite ? dynamic_cast<PBase*>(sprite->getUserObject()) : nullptr;
}

engine::Node* Treat::iconOnPlate(int plate) const {
  // The tool's own icon: two plates with the same tool register their icons under one key.
  PBase* tool = getToolOnPlate(plate);
  return tool ? tool->getIcon() : nullptr;
}

// --- Plates ---

namespace {
// Gate for the three plate callbacks: the plate must carry a tool, the tool must have an icon and
// the icon must be enabled. Disabling the icon is thus enough to make a plate's touches do
// nothing.
PBase* activeTool(engine::Node* plate) {
  auto* tool = plate ? dynamic_cast<PBase*>(plate->getUserObject()) : nullptr;
  return tool && tool->getIcon() && tool->getIcon()->isEnabled() ? tool : nullptr;
}

ToolTouch touchOfDrag(void* data) {
  // A null event yields a null touch as well, so a tool's drag handlers must allow for both.
  const auto* event = static_cast<const QVTouchEvent*>(data);
  return {event ? event->touch : nullptr, event};
}
}  // namespace

// The touch-able callback carries the platform touch; the drag's callbacks carry its event.
void Treat::onPlateTouchAble(engine::Node* node, void* data) {
  if (PBase* tool = activeTool(node)) tool->onToolTouchAble(node, {static_cast<engine::Touch*>(data)});
}

bool Treat::onPlateWillMoveTo(engine::Node* node, void* data) {
  if (PBase* tool = activeTool(node)) tool->onToolWillMoveTo(node, touchOfDrag(data));
  // The answer is false with or without an active tool: the drag is passed on to the tool, while
  // the plate itself refuses to move.
  return false;
}

void Treat::onPlateTouchEnded(engine::Node* node, void* data) {
  if (PBase* tool = activeTool(node)) tool->onToolTouchEnded(node, touchOfDrag(data));
}

void Treat::setAllPlateDisable() {
  for (int i = 1; i <= kPlateCount; ++i)
    if (QVSprite* plate = getPlate(i)) plate->setEnabled(false, true);
  // The flag records which of setAllPlateDisable() and setAllPlateEnable() ran last. It does not
  // follow a single plate that is switched on its own.
  platesEnabled_ = false;
}

void Treat::setAllPlateEnable() {
  for (int i = 1; i <= kPlateCount; ++i)
    if (QVSprite* plate = getPlate(i)) plate->setEnabled(true, true);
  platesEnabled_ = true;
}

// --- Zoom, record ---

void Treat::sceneZoomIn() {
  if (engine::Node* zoom = layout_->getSubNodeByKey("zoomLayer")) {
    // Stops a zoom still on its way, so that two scale actions don't pull against each other; the
    // new one starts from the scale reached so far.
    zoom->stopAllActions();
    zoom->runAction(engine::ScaleTo::create(0.3f, kZoomScale));
  }
}

void Treat::sceneZoomOut() {
  if (engine::Node* zoom = layout_->getSubNodeByKey("zoomLayer")) {
    zoom->stopAllActions();
    zoom->runAction(engine::ScaleTo::create(0.3f, 1.0f));
  }
}

bool Treat::isSceneZoomIn() const {
  engine::Node* zoom = layout_->getSubNodeByKey("zoomLayer");
  // True for any scale other than 1, so it already holds partway through zooming in and still
  // holds until zooming out has fully ended.
  return zoom && zoom->getScale() != 1.0f;
}

void Treat::playRecordAni() {
  if (record_) record_->playAnimation("aniNormal", false);
}

void Treat::resetRecord() {
  if (record_) record_->setToSetupPose();
}

void Treat::onRecordClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_general_1");
  // Without an opener a click plays its sound and leaves a warning in the log, but no card
  // appears.
  if (checkListOpener()) checkListOpener()(this);
  else MB_LOGW(QVUtils::kLogTag, "%s: %s", "Treat", "no check list to show");
}

void Treat::onRecordTouchAble(engine::Node*, void*) {
  if (!record_) return;
  record_->setColor2({166, 166, 166});
  record_->setOpacity2(180);
}

void Treat::onRecordTouchEnded(engine::Node*, void*) {
  if (!record_) return;
  record_->setColor2(engine::Color3B::white());
  record_->setOpacity2(255);
}

bool Treat::onRecordWillMoveTo(engine::Node*, void*) { return false; }

void Treat::layerChange(engine::Node* node, engine::Node* newParent) { PBase::layerChange(node, newParent); }

// --- Entering and leaving ---

void Treat::onEnter() {
  QVLayer::onEnter();
  // A return from the pause keeps the room as it was: no curtain, no new music. With a clock
  // started at 1000 ms, paused at 5000 and resumed at 9000, the start moves to 5000, so the
  // elapsed time is 4000 ms both before and after the pause.
  if (game()->getJumpType() == kJumpResumeFromPause) {
    // The time spent in the pause scene does not count.
    if (clockRunning_ && pauseMoment_ > 0) clockStart_ += QVUtils::millisecond() - pauseMoment_;
    // Cleared so that one pause can't be taken off the clock twice.
    pauseMoment_ = 0;
    return;
  }
  Middle::showCurtainAfter(this);
  playRoomMusic();
}

void Treat::playRoomMusic() {
  QVUtils::stopBackgroundMusic();
  if (timedMode()) QVUtils::playBackgroundMusic("sound/bgm_treat_3.mp3");
  else QVUtils::playBackgroundMusic(QVUtils::randomInt(2) ? "sound/bgm_treat_2.mp3"
                                                           : "sound/bgm_treat_1.mp3");
}

void Treat::onExit() {
  QVUtils::stopAllEffect();
  // The alarm's sound has just been stopped with the other effects, so stopClock() must not use
  // its id again.
  alarmPlaying_ = false;
  QVLayer::onExit();
}

void Treat::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  // After a pause the plates are already in place; going on would push them out by another 500
  // units and fly them in again.
  if (game()->getJumpType() == kJumpResumeFromPause) return;
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "onEnterTransitionDidFinish", "removeUnusedTextures...");
  engine::TextureCache::instance().removeUnusedTextures();
  // The plates leave the screen at once, and the half second's delay applies to their flight back.
  prepareFlyIn();
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                     engine::CallFunc::create([this] { flyIn(); })));
}

void Treat::prepareFlyIn() {
  for (int i = 1; i <= kPlateCount; ++i) {
    // Plates 1 to 3 wait to the left and the others to the right, so each column comes in from its
    // own side.
    float shift = i <= 3 ? -kFlyInOffset : kFlyInOffset;
    if (QVSprite* number = layout_->getSubSpriteByKey("no" + std::to_string(i))) {
      PBase::layerChange(number, this);
      number->setScale(TO_SCALE_HEIGHT);
      // The home position is saved after the change of parent, since glideHome() moves the number
      // in the room's space, and before the shift, or the number would glide to its place off
      // screen. At a scale of 0.75 the 500 units become 375 here, the same distance on screen as
      // the plate's.
      number->saveCurrentPosition();
      // The number now lives in the room's space, where the layout's units are scaled.
      number->setPositionX(number->getPositionX() + shift * TO_SCALE_HEIGHT);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(getPlate(i)), iconOnPlate(i)})
      if (node) node->setPositionX(node->getPositionX() + shift);
  }
}

void Treat::flyIn() {
  for (int i = 1; i <= kPlateCount; ++i) {
    // The plates start 0.15 s apart: plate 1 at once, plate 6 after 0.75 s, landing at 1.05 s. The
    // number and the icon share their plate's delay, and the plate alone has the sound, so it is
    // heard once for the three.
    float delay = (i - 1) * 0.15f;
    glideHome(getPlate(i), delay, true);
    glideHome(layout_->getSubSpriteByKey("no" + std::to_string(i)), delay, false);
    glideHome(iconOnPlate(i), delay, false);
  }
}

// Back to the saved place of a framework node after the delay, easing back out, in 0.3 s.
void Treat::glideHome(engine::Node* node, float delay, bool withSound) {
  // A null node ends here too, which lets flyIn() pass on plates, numbers and icons without
  // checking them.
  QVBase* base = QVBase::convertToQVBase(node);
  if (!base) return;
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay)};
  if (withSound) {
    steps.push_back(engine::CallFunc::create(
        [] { SoundConfig::sharedSoundConfig()->playEffect("sfx_treat_1"); }));
  }
  // The target is read now, while the action is built, so the position must have been saved before
  // flyIn() runs. The sound step, if there is one, stands between the delay and this move and is
  // heard as the move begins.
  steps.push_back(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, base->getSavedPosition())));
  node->runAction(engine::Sequence::create(steps));
}

// --- Clock ---

void Treat::startClock() {
  QVSprite* cover = layout_->getSubSpriteByKey("cover");
  // The bar is drawn from the cover's own picture file and takes its position and z-order, after
  // which the cover is hidden. If the cover or its picture is missing there is no bar: update()
  // then takes no hearts and doesn't end the game, though the elapsed time is still measured.
  engine::Sprite* picture = cover ? engine::Sprite::create(cover->getSpriteFileName()) : nullptr;
  if (picture && cover->getParent()) {
    clockBar_ = engine::ProgressTimer::create(picture);
    clockBar_->setType(engine::ProgressTimerType::Bar);
    // A midpoint at the right edge with a purely horizontal change rate makes the bar shrink
    // towards the right.
    clockBar_->setMidpoint({1, 0});
    clockBar_->setBarChangeRate({1, 0});
    clockBar_->setPosition(cover->getPosition());
    clockBar_->setPercentage(0);
    cover->getParent()->addChild(clockBar_, cover->getZOrder());
    cover->setVisible(false);
    // The bar is the clock that update() reads: 100 % falls evenly to 0 in 200 s, so each second
    // takes half a percent.
    clockBar_->runAction(engine::ProgressFromTo::create(kClockSeconds, 100, 0));
  }
  if (engine::Node* minute = layout_->getSubNodeByKey("minute"))
    minute->runAction(engine::RotateBy::create(kClockSeconds, 360))->setTag(kMinuteActionTag);
  scheduleOnce("alarm", [this](float) { startAlarm(); }, kAlarmAfterSeconds);
  clockStart_ = QVUtils::millisecond();
  clockRunning_ = true;
  scheduleUpdate();
}

void Treat::startAlarm() {
  if (!clockRunning_) return;
  // A negative id means that no sound was started; alarmPlaying_ then stays false and stopClock()
  // has nothing to stop.
  int id = SoundConfig::sharedSoundConfig()->playEffect("sfx_treat_6", true);
  alarmSound_ = static_cast<unsigned>(id);
  alarmPlaying_ = id >= 0;
  if (!clockLayer_) return;
  // One swing to each side takes 0.2 s and repeats until stopClock() stops the layer's actions.
  auto* rock = engine::Sequence::create(engine::RotateTo::create(0.1f, 10),
                                        engine::RotateTo::create(0.1f, -10));
  clockLayer_->runAction(engine::RepeatForever::create(rock));
}

void Treat::update(float) {
  if (!clockRunning_ || !clockBar_) return;
  float p = clockBar_->getPercentage();
  // 62.5 % left means 37.5 % of 200 s, or 75 s, have gone; 25 % left means 150 s. The tests hold
  // on every later frame too, but loseHeart() acts once for each heart. After a long frame several
  // hearts can go in the same update.
  if (p < 62.5f) loseHeart("heart03");
  if (p < 25) loseHeart("heart02");
  if (p > 0) return;
  loseHeart("heart01");
  // Stopped before the card opens, so that the elapsed time is frozen when the card asks for it
  // and no further update() opens a second card.
  stopClock();
  showComplete();
}

void Treat::loseHeart(const char* key) {
  engine::Node* heart = layout_->getSubNodeByKey(key);
  // The heart's visibility is the record of its loss: a hidden heart returns here, which keeps the
  // sound from playing on every frame.
  if (!heart || !heart->isVisible()) return;
  heart->setVisible(false);
  SoundConfig::sharedSoundConfig()->playEffect("sfx_treat_5");
}

void Treat::stopClock() {
  // A second call must not get through, because the last line turns clockStart_ from a moment into
  // a duration, and subtracting again would spoil it.
  if (!clockRunning_) return;
  clockRunning_ = false;
  unscheduleUpdate();
  unschedule("alarm");
  if (clockBar_) clockBar_->stopAllActions();
  if (clockLayer_) clockLayer_->stopAllActions();
  if (engine::Node* minute = layout_->getSubNodeByKey("minute")) minute->stopActionByTag(kMinuteActionTag);
  if (alarmPlaying_) QVUtils::stopEffect(alarmSound_);
  alarmPlaying_ = false;
  // A clock started at 1000 ms and stopped at 61000 leaves 60000 here. From now on
  // getClockElapsed() returns this value as it stands, which is why clockRunning_ must be false by
  // then.
  clockStart_ = QVUtils::millisecond() - clockStart_;
}

std::int64_t Treat::getClockElapsed() const {
  return clockRunning_ ? QVUtils::millisecond() - clockStart_ : clockStart_;
}

// --- The end of the cure ---

void Treat::checkIsFinishAllCure() {
  // The count is taken afresh from the plates at each report, so the order of the cures doesn't
  // matter. A plate without a tool isn't counted, so the finish needs a completed tool on each of
  // the six.
  int done = 0;
  for (int i = 1; i <= kPlateCount; ++i)
    if (PBase* tool = getToolOnPlate(i); tool && tool->getIsCompleted()) ++done;
  if (done < kPlateCount || finishing_) return;
  // Once: a tool used again after its cure reports nothing new.
  finishing_ = true;
  layout_->runAction(engine::Sequence::create(engine::DelayTime::create(kFinishDelay),
                                              engine::CallFunc::create([this] { playFinishSequence(); })));
}

void Treat::playFinishSequence() {
  if (engine::Node* back = layout_->getSubNodeByKey("back")) back->setVisible(false);
  if (patient_) patient_->playWinAni();
  QVUtils::pauseBackgroundMusic();
  SoundConfig::sharedSoundConfig()->playEffect("sfx_treat_3");
  // Ends the timed game here, so that update() can't run out of time and open the card in the
  // middle of the cheering.
  if (timedMode()) stopClock();
  popUpDoctor();
  std::array<int, kCheerCount> order{1, 2, 3, 4, 5};
  // Each position from the second on is swapped with a random one up to and including itself, so
  // each cheer place comes up exactly once, in a random order.
  for (int k = 1; k < kCheerCount; ++k) std::swap(order[k], order[lrand48() % (k + 1)]);
  std::vector<engine::FiniteTimeAction*> steps;
  for (int cheer : order) {
    steps.push_back(engine::CallFunc::create([this, cheer] { playCheer(cheer); }));
    steps.push_back(engine::DelayTime::create(kCheerInterval));
  }
  // Five cheers at 0.4 s each and this rest put the completion card 2.2 s after the sequence
  // begins.
  steps.push_back(engine::DelayTime::create(0.2f));
  steps.push_back(engine::CallFunc::create([this] { showComplete(); }));
  layout_->runAction(engine::Sequence::create(steps));
}

// A burst of confetti in three colours, with stars over it.
void Treat::playCheer(int cheer) {
  engine::Node* place = layout_->getSubNodeByKey("cheer" + std::to_string(cheer));
  if (!place || !place->getParent()) return;
  for (const char* file : {"particles/cheer1.plist", "particles/cheer2.plist", "particles/cheer3.plist",
                           "particles/star2.plist"})
    PBase::addParticles(file, place->getParent(), place->getPosition(), place->getZOrder());
}

// The dressed doctor takes the place of "doctor" (kept by the visible left edge), rises into view
// from below and cheers until the completion card covers the room.
void Treat::popUpDoctor() {
  Mibbo* doctor = Mibbo::create();
  // doctor_ stays null when the layout has no "doctor" node to replace; the cheers and the card go
  // on without it.
  if (!doctor || !layout_->replaceSubNode("doctor", doctor, true)) return;
  doctor_ = doctor;
  // The left edge is 0 on 4:3 and the place is unchanged; at an edge of -150 the doctor moves 150
  // units to the left and keeps its distance from the screen's side.
  engine::Vec2 place = doctor->getPosition() + engine::Vec2{visibleLeftX(layout_), 0};
  doctor->setPosition(place - engine::Vec2{0, kDoctorRise});
  doctor->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kDoctorRiseSeconds, place)));
  doctor->getSkeleton()->playAnimation(kDoctorCheer, true, 0);
}

// Reached from two sides: from update() when the time is up and from the end of the finishing
// sequence.
void Treat::showComplete() {
  if (completionOpener()) completionOpener()(this);
  else Complete::show(this);
}

float Treat::getClockPercentage() const { return clockBar_ ? clockBar_->getPercentage() : 100; }

// --- Back ---

void Treat::onBackClick(engine::Node*, void*) { askBackQuestion(); }

void Treat::onToolbarClick(engine::Node* sender) {
  if (sender && sender->getTag() == zf::ZFToolbar::kBackKeyItemTag) askBackQuestion();
}

// The button on screen and the back key both end here, so they share one click guard, one sound
// and one dialog.
void Treat::askBackQuestion() {
  if (!QVUtils::canClick(500)) return;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_general_1");
  zf::ConfirmDialog::show(this, zf::ConfirmDialog::kBack, &Treat::onBackAnswer);
}

void Treat::onBackAnswer(engine::Node*, int) { Middle::showCurtainBefore(this, kJumpTreatToHall); }
