// Index of this file:
// - Hall layout and furniture
// - Doctor and thought bubble
// - Patients
// - Hint arrows
// - Giving up
// - Cured patients
// - Attention marker
// - Menus
// - Entering and leaving

#include "scenes/Hall/Hall.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/LevelUpModel.h"
#include "app/PData.h"
#include "app/SceneLoader.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "characters/Mibbo.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "framework/QVActionRemove.h"
#include "framework/QVButton.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/layout/QVLayerJsonPreload.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFPopupMenu.h"
#include "kit/ZFSnapshotLayer.h"
#include "kit/ZFToolbar.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"
#include "scenes/Hall/HallFurniture.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Task/Task.h"

// Makes the scene available by name, the way onButtonClick() asks the registry for "title".
MIBBO_REGISTER_SCENE(Hall, "hall");

// The doctor, read ahead behind the curtain or while the title shows.
static const SceneReadAhead kHallReadAhead("hall", [] {
  return SceneLoader::Skeletons{{Mibbo::kSkeletonFile, Mibbo::kAtlasFile}};
});

namespace {

using engine::Vec2;

constexpr const char* kBgm = "sound/bgm_hall.mp3";
// Lower priorities are served first: the layout at -126 hears a tap before the doctor and patients
// at -100 and the furniture at -50, and passes it on because it does not swallow touches.
constexpr int kHallLayoutPriority = -126;
constexpr int kTapPriority = -100;
constexpr int kFurniturePriority = -50;
constexpr int kArrowZOrder = 20;
constexpr int kMenuZOrder = 999;
// Under the corner menu, whose Home item opens across the counter, and under the pop-ups (the
// case card and the task board, z 20000), which dim it with the rest of the hall.
constexpr int kUIZOrder = kMenuZOrder - 1;
constexpr int kSnapshotZOrder = 50000;
// Above the menus but below the snapshot layer; the icon is in the scene only while takePhoto()
// takes its picture.
constexpr int kPhotoIconZOrder = 5000;
const engine::Vec2 kDoctorOffset{-20, 100};  // from the placeholder "mibbo"
constexpr float kMarkerPause = 5;
constexpr float kArrowWait = 8;
constexpr const char* kMailSubject = "Mibbo Hospital";
constexpr const char* kMailBody =
    "Come and help Mibbo cure the patients of his little hospital! Get it here: ";
constexpr const char* kRateMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";

GameManager* game() { return GameManager::sharedGameManager(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }
engine::Director* director() { return engine::Director::getInstance(); }
LevelUpModel* levelModel(int level) {
  return LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(level);
}

engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}

bool hasAnimation(QVSkeletonAnimation* skeleton, const char* name) {
  return skeleton->getAnimation(name) != nullptr;
}

// Gives the name of the animation on track 0, or an empty string when nothing plays there, which
// matches none of the names the completion handlers test for.
std::string trackZero(QVSkeletonAnimation* skeleton) {
  const engine::skeleton::TrackEntry* entry = skeleton->getCurrent(0);
  return entry && entry->animation ? entry->animation->name() : std::string();
}

// Puts the skeleton where the placeholder is (position, scale, z-order, parent) and hides it.
void putInPlaceOf(QVSkeletonAnimation* skeleton, engine::Node* placeholder) {
  skeleton->setPosition(placeholder->getPosition());
  // The axes are copied separately, so a mirrored or stretched placeholder passes that on to the
  // skeleton.
  skeleton->setScaleX(placeholder->getScaleX());
  skeleton->setScaleY(placeholder->getScaleY());
  placeholder->getParent()->addChild(skeleton, placeholder->getZOrder());
  placeholder->setVisible(false);
}

}  // namespace

engine::Scene* Hall::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Hall* hall = create()) scene->addChild(hall);
  return scene;
}

// The layout comes first because the doctor, the patients and the marker look their nodes up in
// it, and init() fails without it. Those later pieces tolerate missing nodes and simply stay out
// of the hall.
bool Hall::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  sounds()->addEffectBatch("sigh");
  sounds()->addEffectBatch("sfx_hall");
  initHallLayout();
  if (!hallLayout_) return false;
  if (QVLayerJson* counter = hearts_.init()) addChild(counter, kUIZOrder);
  initMenus();
  // The doctor, each patient, the marker and the case card a frame each, behind the curtain.
  SceneLoader::buildStep([this] { initDoctor(); });
  initPatients();
  SceneLoader::buildStep([this] { initMarker(); });
  SceneLoader::buildStep([this] { Prepare::preload(this); });
  return true;
}

// --- Hall layout and furniture ---

void Hall::initHallLayout() {
  hallLayout_ = QVLayerJson::create(kHallLayout);
  if (!hallLayout_) return;
  placeAsScreenRoot(hallLayout_);
  hallLayout_->noClickMoveEffect();
  hallLayout_->setNewTouchPriority(kHallLayoutPriority);
  hallLayout_->swallowTouches = false;
  hallLayout_->setOnClick(this, &Hall::onHallLayoutClick);
  addChild(hallLayout_);
  // One star is lit per level already passed: level 1 lights none, level 3 lights stars 1 and 2.
  // The bound kStarCount + 1 keeps high levels from asking for stars beyond the last.
  for (int i = 1; i < std::min(game()->getLevel(), kStarCount + 1); ++i)
    if (QVSprite* star = hallLayout_->getSubSpriteByKey(QVUtils::stringAddInt("star", i, 1)))
      star->loadSpriteTexture(kStarFull, false);
  if (LevelUpModel* level = levelModel(game()->getLevel())) initFurniture(level);
  hallLayout_->setSubNodeOnClick("task", this, &Hall::onTaskClick, 1, 0, false);
  if (QVSprite* thought = hallLayout_->getSubSpriteByKey("thought")) {
    // Bubble and icon stay hidden until playMibboThought() decides to show them.
    thought->setVisible(false);
    hallLayout_->setSubNodeOnClick("thought", this, &Hall::onThoughtClick, 1, kTapPriority, true);
  }
  if (QVSprite* icon = hallLayout_->getSubSpriteByKey("icon")) icon->setVisible(false);
}

void Hall::initFurniture(LevelUpModel* level) {
  for (const HallFurniture& piece : kHallFurniture) {
    // piece.variant is a pointer to a LevelUpModel member function, so the furniture table itself
    // names the getter that holds each piece's variant for this level.
    int variant = (level->*piece.variant)();
    if (!piece.skeleton) {
      applyPictureVariant(piece.key, variant);
      continue;
    }
    std::string name = piece.key;
    // Only these two idle from the start; other skeletons stand still until a tap, after which
    // onFurnitureCompleted() leaves them idling.
    applySkeletonVariant(name, variant, true, name == "room" || name == "flower");
  }
}

// The picture's variant is the digit before its extension; the first such digit in the name is
// replaced, so names must not carry it earlier in their path.
void Hall::applyPictureVariant(const std::string& key, int variant) {
  QVSprite* sprite = hallLayout_->getSubSpriteByKey(key);
  if (!sprite) return;
  // Variant 0 means the hall goes without this piece at the current level.
  if (variant == 0) {
    sprite->setVisible(false);
    return;
  }
  std::string file = sprite->getSpriteFileName();
  // For "bed1.png" the dot is at index 4 and the old digit is "1", so variant 2 loads "bed2.png".
  // A name with no dot, or with nothing before it, is left alone.
  std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) return;
  std::string oldDigit = file.substr(dot - 1, 1);
  std::string newDigit = std::to_string(variant);
  if (oldDigit == newDigit) return;
  sprite->loadSpriteTexture(QVUtils::replace(file, oldDigit, newDigit), false);
  sprite->setUserTag(static_cast<float>(variant));
  sprite->setVisible(true);
}

// Prepares the tap areas of a skeleton piece, one per variant, all hidden. applySkeletonVariant()
// later shows the one that fits. At most one area per piece is visible, which is how
// getFurniture() and swapSkeleton() find the current skeleton.
void Hall::initTapAreas(const std::string& name, float tag) {
  for (int k = 1; k <= 3; ++k) {
    std::string key = name + "_lv" + std::to_string(k);
    QVLayer* area = hallLayout_->getSubLayerByKey(key);
    if (!area) continue;
    hallLayout_->setSubNodeOnClick(key, this, &Hall::onFurnitureClick, 2, kFurniturePriority, true);
    area->setUserTag(tag);
    area->setVisible(false);
  }
}

// Puts one variant of a piece where its placeholder is: "flower" with 2 reads
// game/skeleton/flower/flower2 and opens the area flower_lv2. keepTapAreas is true when the hall
// is first furnished, as the areas then still need their handler and tag. Returns null for a
// missing placeholder, for variant 0 and for a skeleton that does not load.
QVSkeletonAnimation* Hall::applySkeletonVariant(const std::string& name, int variant,
                                                bool keepTapAreas, bool idle) {
  QVSprite* placeholder = hallLayout_->getSubSpriteByKey(name);
  if (!placeholder) return nullptr;
  // Done before the variant test, so a piece that starts at 0 already has its areas wired when
  // refurnish() brings it in.
  if (keepTapAreas) initTapAreas(name, placeholder->getUserTag());
  if (variant == 0) {
    placeholder->setVisible(false);
    return nullptr;
  }
  QVSkeletonAnimation* skeleton = loadSkeleton(name, name + std::to_string(variant));
  if (!skeleton) return nullptr;
  skeleton->QVBase::setUserTag(placeholder->getUserTag());
  skeleton->setOnSkeletonCompleted(this, &Hall::onFurnitureCompleted);
  putInPlaceOf(skeleton, placeholder);
  if (QVLayer* area = hallLayout_->getSubLayerByKey(name + "_lv" + std::to_string(variant))) {
    // The area carries its skeleton as user object; the tap handler, getFurniture() and
    // swapSkeleton() reach the skeleton through it.
    area->setUserObject(skeleton);
    area->setVisible(true);
  }
  if (idle) {
    skeleton->playAnimation("aniIdle", true, 0);
    // Skeletons with a second idle play it on track 1 alongside the first; onFurnitureCompleted()
    // ignores that track.
    if (hasAnimation(skeleton, "aniIdle1")) skeleton->playAnimation("aniIdle1", true, 1);
  }
  return skeleton;
}

QVSkeletonAnimation* Hall::getFurniture(const std::string& name) const {
  for (int k = 1; k <= 3; ++k) {
    QVLayer* area = hallLayout_->getSubLayerByKey(name + "_lv" + std::to_string(k));
    if (area && area->isVisible()) return dynamic_cast<QVSkeletonAnimation*>(area->getUserObject());
  }
  return nullptr;
}

void Hall::onFurnitureClick(engine::Node* node, void*) {
  auto* skeleton = dynamic_cast<QVSkeletonAnimation*>(node->getUserObject());
  const char* key = hallLayout_->getSubKeyByNode(node);
  if (!skeleton || !key) return;
  // A tap is dropped while a one-shot animation still runs, whereas a looping idle may be
  // interrupted at any moment.
  if (!skeleton->isAnimationLoop(0) && !skeleton->isSkeletonAniCompleted(0)) return;
  std::string name(key);
  skeleton->setToSetupPose();
  skeleton->playAnimation("aniClick", false, 0);
  // The key ends in "_lv" and a digit, four characters in all: "flower_lv2" plays
  // "sfx_hall_flower_2".
  sounds()->playEffect("sfx_hall_" + name.substr(0, name.size() - 4) + "_" + name.substr(name.size() - 1));
}

void Hall::onFurnitureCompleted(QVSkeletonAnimation* node, int track) {
  if (track == 0 && trackZero(node) == "aniClick") node->playAnimation("aniIdle", true, 0);
}

void Hall::refurnish(const HallFurniture& piece, int variant) {
  if (piece.skeleton) {
    swapSkeleton(piece.key, variant);
  } else {
    applyPictureVariant(piece.key, variant);
  }
}

// Removes the variant that stands now and cuts its area's link, so no tap reaches the removed
// skeleton, then applies the new one. In the opposite order the loop would find the new area
// visible too and remove the new skeleton with the old.
void Hall::swapSkeleton(const std::string& name, int variant) {
  for (int k = 1; k <= 3; ++k) {
    QVLayer* area = hallLayout_->getSubLayerByKey(name + "_lv" + std::to_string(k));
    if (!area || !area->isVisible()) continue;
    if (auto* old = dynamic_cast<engine::Node*>(area->getUserObject())) old->removeFromParent();
    area->setUserObject(nullptr);
    area->setVisible(false);
  }
  applySkeletonVariant(name, variant, false, true);
  sounds()->playEffect("sfx_effect_star2");
}

// Since the layout does not swallow touches, a tap that closes the open menu still goes on to
// whatever lies beneath it.
void Hall::onHallLayoutClick(engine::Node*, void*) {
  if (popupMenu_ && popupMenu_->isOpened()) popupMenu_->closeMenu(true, false);
}

void Hall::onTaskClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_general_1");
  Task::show(this);
}

// --- Doctor and thought bubble ---

// The dressed doctor (Mibbo, as the dress-up room left it) in the placeholder's place, shifted by
// (-20, 100) and with its scale; its skeleton plays the hall's idles and answers its taps.
void Hall::initDoctor() {
  QVSprite* placeholder = hallLayout_->getSubSpriteByKey("mibbo");
  if (!placeholder) return;
  Mibbo* mibbo = Mibbo::create();  // dressed as the dress-up room left it
  if (!mibbo) return;
  placeholder->getParent()->addChild(mibbo, placeholder->getZOrder());
  mibbo->setPosition(placeholder->getPosition() + kDoctorOffset);
  mibbo->setScaleX(placeholder->getScaleX());
  mibbo->setScaleY(placeholder->getScaleY());
  placeholder->setVisible(false);
  doctor_ = mibbo->getSkeleton();
  doctor_->setOnSkeletonCompleted(this, &Hall::onDoctorCompleted);
  // Played once, not looped: its ending calls onDoctorCompleted(), which chooses what comes next.
  doctor_->playAnimation("aniIdle01", false, 0);
  hallLayout_->setSubNodeOnClick("mibbo_lv1", this, &Hall::onDoctorClick, 2, kTapPriority, true);
}

// Keeps the doctor moving. After the plain idle a draw of 0 to 4 picks aniIdle02, 5 to 9 picks
// aniIdle03, and the other 90 in 100 repeat the plain idle. The end of a happy animation, started
// by playDoctorHappy(), leaves for the dress-up room instead.
void Hall::onDoctorCompleted(QVSkeletonAnimation* node, int track) {
  if (track != 0) return;
  std::string name = trackZero(node);
  if (name == "aniIdle01") {
    long r = QVUtils::randomInt(100);
    node->playAnimation(r <= 4 ? "aniIdle02" : r <= 9 ? "aniIdle03" : "aniIdle01", false, 0);
  } else if (name == "aniIdle02" || name == "aniIdle03") {
    node->playAnimation("aniIdle01", false, 0);
  } else if (name == "aniHappy01" || name == "aniHappy02") {
    Middle::showCurtainBefore(this, kJumpHallToCloth);
  }
}

void Hall::onDoctorClick(engine::Node* node, void*) {
  QVBase* area = QVBase::convertToQVBase(node);
  if (!area || !QVUtils::canClick(500) || !area->isEnabled()) return;
  // Switched off before the animation starts, so further taps cannot restart it and put off the
  // change of scene.
  area->setEnabled(false, false);
  Vec2 offset{node->getContentSize().width / 2, 10};
  showParticles("particles/click1.plist", node, offset, node->getZOrder() + 10);
  playDoctorHappy();
  // playMibboThought() reads this flag and shows no bubble while it is false.
  SettingKeys::kToughtCanClick.write(false);
}

void Hall::playDoctorHappy() {
  if (doctor_) doctor_->playAnimation(QVUtils::randomInt(2) ? "aniHappy02" : "aniHappy01", false, 0);
  sounds()->playEffectRandom("voice_mibbo_happy0");
}

void Hall::onThoughtClick(engine::Node*, void* data) {
  // A tap on the bubble counts as a tap on the doctor; the flag is cleared below even when
  // onDoctorClick() turns the tap down.
  if (engine::Node* area = hallLayout_->getSubNodeByKey("mibbo_lv1")) onDoctorClick(area, data);
  SettingKeys::kToughtCanClick.write(false);
}

void Hall::playMibboThought() {
  // The bubble needs a day count divisible by three (3, 6, 9 and so on) and a flag that no tap has
  // cleared.
  if (SettingKeys::kDayCount.read() % 3 != 0 || !SettingKeys::kToughtCanClick.read()) return;
  QVSprite* thought = hallLayout_->getSubSpriteByKey("thought");
  QVSprite* icon = hallLayout_->getSubSpriteByKey("icon");
  if (!thought || !icon) return;
  // With the anchor in the lower left corner, the bubble swells away from that corner.
  QVUtils::setNodeAnchorPoint(thought, {0, 0});
  float scale = thought->getSavedScale();
  auto* breath = engine::Sequence::create(engine::ScaleTo::create(0.3f, scale * 1.1f),
                                          engine::ScaleTo::create(0.3f, scale));
  thought->setVisible(true);
  thought->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.2f),
      engine::RepeatForever::create(engine::Sequence::create(
          engine::DelayTime::create(0.3f), engine::Repeat::create(breath, 3),
          engine::DelayTime::create(2.7f)))));
  static constexpr const char* kCategories[] = {"cloth", "hat", "head"};
  const char* category = kCategories[QVUtils::randomInt(3)];
  char file[96];
  // Each category has nine icons, and the draw starts at 0, hence the added 1: "hat" with a draw
  // of 6 gives game/cloth/hat/icon/hat07.png.
  std::snprintf(file, sizeof file, "game/cloth/%s/icon/%s%02d.png", category, category,
                static_cast<int>(QVUtils::randomInt(9)) + 1);
  icon->loadSpriteTexture(file, false);
  icon->setVisible(true);
  icon->runAction(engine::FadeIn::create(0.2f));
}

// --- Patients ---

void Hall::initPatients() {
  for (const engine::PlistDictionary& patient : PData::getPatients()) {
    std::string name = patient.getString("name");
    // The leading zero makes an empty field read as 0 instead of making stol throw; "7" becomes
    // "07" and still reads as 7.
    int seat = static_cast<int>(std::stol("0" + patient.getString("sitNum")));
    int story = static_cast<int>(std::stol("0" + patient.getString("story")));
    std::string status = patient.getString("status", "0");
    // A missing status counts as 0, waiting; only that and 1, cured, get a place in the hall.
    if (status != "0" && status != "1") continue;
    const bool cured = status == "1";
    // The values are captured by copy because the step may run after the loop has moved on to the
    // next patient.
    SceneLoader::buildStep([this, name, seat, story, cured] { seatPatient(name, seat, story, cured); });
  }
}

// Moves the patient's group to its seat (seat 3 is the node "patient03") and swaps a placeholder
// for a skeleton: the Ill one on "_sit" for a waiting patient, the Stand one on "_stand" for a
// cured one. Returns null when the layout has no such node or the skeleton does not load.
QVSkeletonAnimation* Hall::seatPatient(const std::string& name, int seat, int story, bool cured) {
  engine::Node* seatLayer = hallLayout_->getSubNodeByKey(QVUtils::stringAddInt("patient", seat, 2));
  engine::Node* group = hallLayout_->getSubNodeByKey(name);
  engine::Node* placeholder = hallLayout_->getSubNodeByKey(name + (cured ? "_stand" : "_sit"));
  if (!seatLayer || !group || !placeholder) return nullptr;
  group->setPosition(seatLayer->getPosition());
  group->setZOrder(seatLayer->getZOrder());
  group->setVisible(true);
  std::string file = name + (cured ? "Stand" : "Ill");
  QVSkeletonAnimation* skeleton = loadSkeleton(file, file);
  if (!skeleton) return nullptr;
  putInPlaceOf(skeleton, placeholder);
  skeleton->QVBase::setUserTag(static_cast<float>(story));  // the story, as the case card reads it
  if (!cured) {
    addSickPatient(name, skeleton);
    return skeleton;
  }
  skeleton->setOnSkeletonCompleted(this, &Hall::onCuredCompleted);
  // Looped, but onCuredCompleted() ends it after the first round and discharges the patient.
  skeleton->playAnimation("aniBye", true, 0);
  // One goodbye voice per hall, however many cured patients stand in it.
  if (!goodbyeVoicePlayed_) sounds()->playEffectRandom("voice_mibbo_end");
  goodbyeVoicePlayed_ = true;
  return skeleton;
}

// Links arrow to tap area and tap area to skeleton through their user objects, so onPatientClick()
// can start from either. The arrow then moves from the patient's group to the hall layout and
// waits hidden in arrows_ for its turn as a hint.
void Hall::addSickPatient(const std::string& name, QVSkeletonAnimation* skeleton) {
  skeleton->setOnSkeletonCompleted(this, &Hall::onSickCompleted);
  engine::Node* group = skeleton->getParent();
  if (auto* area = hallLayout_->getSubLayerByKey(name + "_layer")) {
    hallLayout_->setSubNodeOnClick(name + "_layer", this, &Hall::onPatientClick, 2, kTapPriority, true);
    if (QVSprite* seated = hallLayout_->getSubSpriteByKey(name + "_sit"))
      area->setUserTag(seated->getUserTag());
    area->setUserObject(skeleton);
    area->setZOrder(group->getZOrder());
    if (QVSprite* arrow = hallLayout_->getSubSpriteByKey(name + "_arrow")) {
      arrow->setUserObject(area);
      hallLayout_->setSubNodeOnClick(name + "_arrow", this, &Hall::onPatientClick, 1, kTapPriority, true);
      // Measured before the arrow leaves its group, since inHallLayout() needs the node's parent.
      Vec2 at = inHallLayout(arrow);
      // Leaving the group drops the parent's hold on the arrow; this reference keeps it alive
      // until the layout and arrows_ hold it.
      engine::RefPtr<QVSprite> keep(arrow);
      arrow->removeFromParentAndCleanup(false);
      arrow->setPosition(at);
      arrow->setScale(1.0f);
      hallLayout_->addChild(arrow, kArrowZOrder);
      arrow->setVisible(false);
      arrows_.push_back(keep);
    }
  }
  skeleton->playAnimation("aniIdle", true, 0);
}

// Goes through world coordinates because a position is valid only within the node's own parent,
// which may be nested in the layout. The node must have a parent.
Vec2 Hall::inHallLayout(engine::Node* node) const {
  return hallLayout_->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

QVSkeletonAnimation* Hall::getPatient(const std::string& name) const {
  engine::Node* group = hallLayout_->getSubNodeByKey(name);
  if (!group) return nullptr;
  // Relies on seatPatient() adding the skeleton next to its placeholder, as a direct child of the
  // group.
  for (engine::Node* child : group->getChildren())
    if (auto* skeleton = dynamic_cast<QVSkeletonAnimation*>(child)) return skeleton;
  return nullptr;
}

std::vector<QVSprite*> Hall::getArrows() const {
  std::vector<QVSprite*> arrows;
  for (const auto& arrow : arrows_) arrows.push_back(arrow.get());
  return arrows;
}

// After each round of the idle a draw of 95 to 99 plays one special and 0 to 4 the other, 5 in 100
// each; otherwise the loop just goes on. The case card opens only when the tap animation ends, so
// the patient finishes reacting first.
void Hall::onSickCompleted(QVSkeletonAnimation* node, int track) {
  if (track != 0) return;
  std::string name = trackZero(node);
  if (name == "aniIdle") {
    long r = QVUtils::randomInt(100);
    if (r >= 95) node->playAnimation("aniSpecial01", false, 0);
    if (r <= 4) node->playAnimation("aniSpecial02", false, 0);
  } else if (name == "aniSpecial01" || name == "aniSpecial02") {
    node->playAnimation("aniIdle", true, 0);
  } else if (name == "aniClick") {
    node->playAnimation("aniIdle", true, 0);
    Prepare::show(this, node);
  }
}

void Hall::onPatientClick(engine::Node* node, void*) {
  // The arrow stands for its patient's tap area.
  engine::Node* area = node;
  if (dynamic_cast<QVSprite*>(node)) area = dynamic_cast<engine::Node*>(node->getUserObject());
  auto* skeleton = area ? dynamic_cast<QVSkeletonAnimation*>(area->getUserObject()) : nullptr;
  const char* key = area ? hallLayout_->getSubKeyByNode(area) : nullptr;
  // A patient already answering a tap ignores further ones, so one reaction opens the case card
  // once.
  if (!skeleton || !key || trackZero(skeleton) == "aniClick") return;
  if (!QVUtils::canClick(500)) return;
  stopPatientArrowAni();
  skeleton->setToSetupPose();
  skeleton->playAnimation("aniClick", false, 0);
  std::string name(key);
  // Cuts the six characters of "_layer" off the key to get the patient's name.
  sounds()->playEffect("voice_" + name.substr(0, name.size() - 6) + "_sigh");
}

// --- Hint arrows ---

void Hall::playPatientArrowAni() {
  // One round is 8 s of waiting, the voice, a fade-in, three nudges of 0.6 s, a short hold and a
  // fade-out, about 11.3 s in all. Its last step calls this method again, which draws a new arrow;
  // with no arrows left the cycle ends here.
  if (arrows_.empty()) return;
  stopPatientArrowAni();
  long pick = QVUtils::randomInt(static_cast<long>(arrows_.size()));
  currentArrow_ = arrows_[static_cast<std::size_t>(pick)].get();
  // Kept because a hint stopped in the middle of a nudge leaves the arrow up to 10 units off on
  // each axis; stopPatientArrowAni() puts it back.
  currentArrowPosition_ = currentArrow_->getPosition();
  std::vector<engine::FiniteTimeAction*> steps{
      engine::DelayTime::create(kArrowWait),
      call([] { sounds()->playEffectRandom("voice_mibbo_patient"); }), engine::Show::create(),
      engine::FadeIn::create(0.5f)};
  for (int i = 0; i < 3; ++i) {
    steps.push_back(engine::MoveBy::create(0.3f, {-10, -10}));
    steps.push_back(engine::MoveBy::create(0.3f, {10, 10}));
  }
  steps.push_back(engine::DelayTime::create(0.5f));
  steps.push_back(engine::FadeOut::create(0.5f));
  steps.push_back(engine::Hide::create());
  steps.push_back(call([this] { playPatientArrowAni(); }));
  engine::Action* hint = engine::Sequence::create(steps);
  hint->setTag(kArrowActionTag);
  currentArrow_->runAction(hint);
}

// Does nothing when no hint is running. The tag stops only the hint's own sequence, and clearing
// the pointer marks that no arrow is in use.
void Hall::stopPatientArrowAni() {
  if (!currentArrow_) return;
  currentArrow_->stopActionByTag(kArrowActionTag);
  currentArrow_->setVisible(false);
  currentArrow_->setPosition(currentArrowPosition_);
  currentArrow_ = nullptr;
}

// --- Giving up ---

void Hall::playGiveUpAni(engine::Node* patientNode) {
  // The patient's name comes from the layout key of the skeleton's parent, the group; a node that
  // is not such a skeleton is ignored.
  auto* skeleton = dynamic_cast<QVSkeletonAnimation*>(patientNode);
  const char* key = skeleton ? hallLayout_->getSubKeyByNode(skeleton->getParent()) : nullptr;
  if (!key) return;
  std::string name(key);
  // Saved before the fade, because checkIsFinishTodayTreat() counts the waiting patients when the
  // fade is over.
  PData::changeStatus(kPatientGaveUp, static_cast<int>(skeleton->QVBase::getUserTag()));
  skeleton->clearAllAnimation();
  skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(kGiveUpFadeDelay),
                                               engine::FadeOut::create(0.5f),
                                               call([this] { checkIsFinishTodayTreat(); })));
  // Runs on the hall rather than on the skeleton, since it removes the very group the skeleton
  // belongs to.
  runAction(engine::Sequence::create(engine::DelayTime::create(kGiveUpLeaveDelay),
                                     call([this, name] { forgetPatientGroup(name); })));
  QVSprite* arrow = hallLayout_->getSubSpriteByKey(name + "_arrow");
  // The hint must end before the arrow is dropped, or currentArrow_ would still point at a node
  // that forgetPatientGroup() removes.
  if (arrow && arrow == currentArrow_) stopPatientArrowAni();
  arrows_.erase(std::remove_if(arrows_.begin(), arrows_.end(),
                               [arrow](const auto& each) { return each.get() == arrow; }),
                arrows_.end());
  game()->setShowEx(true);
  changeExShow();
}

// Removes the patient's group with every record the layout keeps of it and of its arrow.
void Hall::forgetPatientGroup(const std::string& name) {
  for (const char* part : {"_arrow", "_layer", "_sit", "_stand"})
    hallLayout_->removeSubNode(name + part, true);
  if (engine::Node* group = hallLayout_->getSubNodeByKey(name)) group->setVisible(false);
  hallLayout_->removeSubNode(name, true);
}

void Hall::checkIsFinishTodayTreat() {
  if (PData::getNotCurePatientsCount() != 0) return;
  // The board is about to open by itself, so its button is switched off.
  if (QVButton* task = hallLayout_->getSubButtonByKey("task")) task->setEnabled(false, false);
  Task::show(this);
}

// --- Cured patients ---

void Hall::onCuredCompleted(QVSkeletonAnimation* node, int track) {
  // aniBye loops, so the animation is cleared below on its first completion; another round would
  // discharge the patient a second time.
  if (track != 0 || trackZero(node) != "aniBye") return;
  int story = static_cast<int>(node->QVBase::getUserTag());
  const int hearts = game()->dischargePatient(story);
  game()->setShowEx(true);
  changeExShow();
  node->clearAllAnimation();
  node->setToSetupPose();
  // The hearts start from the patient's group, converted to the hall layout, and their number is
  // what dischargePatient() returned.
  hearts_.playFlight(inHallLayout(node->getParent()), hearts);
  node->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), QVActionRemove::create()));
}

// --- Attention marker ---

void Hall::initMarker() {
  QVSkeletonAnimation* marker = loadSkeleton("ex", "ex");
  // marker_ stays null when the skeleton or the layout's "ex" node is missing, and changeExShow()
  // then does nothing.
  if (!marker || !hallLayout_->replaceSubNode("ex", marker, true)) return;
  marker_ = marker;
  marker_->setOnSkeletonCompleted(this, &Hall::onMarkerCompleted);
  marker_->setVisible(game()->isShowEx());
  if (game()->isShowEx())
    marker_->runAction(engine::Sequence::create(engine::DelayTime::create(kMarkerPause),
                                                call([this] { jumpMarker(); })));
}

void Hall::jumpMarker() {
  marker_->playAnimation("aniJump", false, 0);
  ++markerJumps_;
}

// Jumps come in pairs: the first ending finds the count at 1 and jumps again, the second finds 2,
// sets it back to 0 and waits 5 s before the next pair.
void Hall::onMarkerCompleted(QVSkeletonAnimation*, int track) {
  if (track != 0) return;
  if (markerJumps_ < 2) {
    jumpMarker();
    return;
  }
  markerJumps_ = 0;
  marker_->runAction(engine::Sequence::create(engine::DelayTime::create(kMarkerPause),
                                              call([this] { jumpMarker(); })));
}

// Callers set the flag in the game state first; this only brings the marker into line with it.
void Hall::changeExShow() {
  if (!marker_) return;
  if (game()->isShowEx()) {
    marker_->setVisible(true);
    jumpMarker();
  } else {
    marker_->setVisible(false);
    // Stopping the actions cancels a pending pause, and clearing the animation cuts off a jump in
    // progress; either one left running would set off the next jump on a hidden marker.
    marker_->stopAllActions();
    marker_->clearAllAnimation();
  }
}

// --- Menus ---

void Hall::initMenus() {
  float s = TO_SCALE_HEIGHT;
  engine::Vec2 origin = director()->getVisibleOrigin();
  engine::Size window = director()->getWinSize();
  popupMenu_ = zf::ZFPopupMenu::create(this, &Hall::onButtonClick);
  if (!popupMenu_) return;
  // The upper left corner of the visible area, 10 in from both edges: origin (0, 0) and a height
  // of 600 give (10, 590). The items hang from this point by their own upper left corners.
  Vec2 corner{origin.x + 10, window.height - 10 - origin.y};
  auto addItem = [&](const char* file, int tag) {
    if (QVSprite* item = popupMenu_->addSpriteMenuItem(file, corner.x, corner.y, tag, s, nullptr,
                                                        nullptr, 0, -127))
      item->setAnchorPoint({0, 1});
  };
  addItem("button/menu.png", kMenuTag);
  for (int tag : {kHomeTag, kMusicTag, kCameraTag, kRateTag}) {
    const char* file = tag == kHomeTag ? "button/home.png" : tag == kMusicTag ? "button/music_on.png"
                       : tag == kCameraTag ? "button/camera.png" : "button/rate.png";
    addItem(file, tag);
  }
  popupMenu_->setMusicButtonFile("button/music_on.png", "button/music_off.png");
  popupMenu_->setMainItemTag(kMenuTag);
  // Home opens sideways and the other three along the vertical; the counts passed below must match
  // the lengths of these arrays.
  const int horizontal[] = {kHomeTag};
  const int vertical[] = {kMusicTag, kCameraTag, kRateTag};
  popupMenu_->setHorizontalItemTags(horizontal, 1);
  popupMenu_->setVerticalItemTags(vertical, 3);
  addChild(popupMenu_, kMenuZOrder);

  snapshotLayer_ = zf::ZFSnapshotLayer::create();
  if (snapshotLayer_) {
    snapshotLayer_->setOnButtonClick(this, &Hall::onButtonClick);
    snapshotLayer_->addButton("button/snapshot/close.png", kSnapshotCloseTag, s, 0, 0, nullptr,
                              nullptr, -128);
    for (auto [file, tag] : {std::pair{"button/snapshot/facebook.png", kFacebookTag},
                             {"button/snapshot/email.png", kEmailTag},
                             {"button/snapshot/photos.png", kPhotosTag}})
      snapshotLayer_->addButton(file, tag, 0.7f * s, 0, 0, "_", "selected", -128);
    addChild(snapshotLayer_, kSnapshotZOrder);
  }

  toolbar_ = zf::ZFToolbar::create(this, &Hall::onButtonClick);
  if (!toolbar_) return;
  // Hidden but present: its tag leads onButtonClick() to the title, just as Home does.
  if (QVSprite* back = toolbar_->addSpriteMenuItem("base/none.png", 0, 0, kBackKeyTag, 1, nullptr,
                                                   nullptr, 0, -128))
    back->setVisible(false);
  toolbar_->setKeypadEnabled(true);
  addChild(toolbar_);
}

// Serves the popup menu, the snapshot layer and the toolbar alike and tells their buttons apart by
// tag alone, so a tag must not be used twice among them. The main menu item has no case and only
// makes the click sound.
void Hall::onButtonClick(engine::Node* sender) {
  if (!sender) return;
  sounds()->playEffect("sfx_general_1");
  switch (sender->getTag()) {
    case kHomeTag:
    case kBackKeyTag:
      game()->setJumpType(kJumpHallToTitle);
      if (engine::Scene* title = SceneRegistry::createScene("title")) QVUtils::showScene(title, 0.5f);
      break;
    case kCameraTag:
      if (QVUtils::canClick(3000)) takePhoto();
      break;
    case kPhotosTag:
      // This tag belongs to a button of the snapshot layer itself, so the layer exists here.
      if (QVUtils::canClick(3000)) snapshotLayer_->saveToGallery(QVUtils::kAlbumName);
      break;
    case kFacebookTag:
      QVUtils::facebookUploadPhoto(QVUtils::saveLastScreenShot(true).c_str(), "",
                                   BuildSettings::kSocialAppId);
      break;
    case kEmailTag:
      shareByEmail();
      break;
    case kRateTag:
      QVUtils::promptForRating("Mibbo Hospital", kRateMessage, BuildSettings::kStoreLink, false);
      break;
    case kSnapshotCloseTag:
      // Undoes takePhoto(), which hid the menu and disabled the hall.
      if (popupMenu_) popupMenu_->setVisible(true);
      hallLayout_->setEnabled(true, true);
      break;
    default:
      break;
  }
}

void Hall::shareByEmail() {
  std::string path = QVUtils::saveLastScreenShot(true);
  std::string body = std::string(kMailBody) + BuildSettings::kStoreLink;
  QVUtils::sendEMail("", kMailSubject, body.c_str(), path.c_str());
}

// The menu is hidden before the shot and the app icon is added at the lower right just for it, so
// the picture carries the icon but not the menu. The icon goes right afterwards, while the menu
// and the hall's touches return only with the snapshot layer's close button.
void Hall::takePhoto() {
  if (!snapshotLayer_) return;
  QVUtils::playEffect("camera");
  if (popupMenu_) popupMenu_->setVisible(false);
  engine::Vec2 origin = director()->getVisibleOrigin();
  engine::Size window = director()->getWinSize();
  engine::Sprite* icon = engine::Sprite::create("appIcon.png");
  if (icon) {
    icon->setScale(TO_SCALE_HEIGHT);
    icon->setAnchorPoint({1, 0});
    icon->setPosition({window.width - origin.x - 20, origin.y + 20});
    addChild(icon, kPhotoIconZOrder);
  }
  snapshotLayer_->snapShow(this, engine::Rect(), true, true);
  if (icon) icon->removeFromParent();
  hallLayout_->setEnabled(false, true);
}

// Skeleton and atlas share one base name: ("ex", "ex") reads game/skeleton/ex/ex.json and
// ex.atlas.
QVSkeletonAnimation* Hall::loadSkeleton(const std::string& folder, const std::string& file) {
  std::string base = "game/skeleton/" + folder + "/" + file;
  return QVSkeletonAnimation::createWithFile(base + ".json", base + ".atlas", 1.0f);
}

void Hall::showParticles(const char* file, engine::Node* at, Vec2 offset, int zOrder) {
  engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
  if (!particles || !at->getParent()) return;
  // The particles are added to the node's parent, so the node's own position can be used for them
  // directly.
  particles->setPosition(at->getPosition() + offset);
  particles->setAutoRemoveOnFinish(true);
  at->getParent()->addChild(particles, zOrder);
}

// --- Entering and leaving ---

void Hall::onEnter() {
  QVLayer::onEnter();
  QVUtils::stopBackgroundMusic();
  // The way in decides the opening. From the title there is only music; a new day shows the
  // day-load screen, or just music when that is skipped; other ways in open the curtain and start
  // the music. On the day-load path no music is started here.
  JumpType jump = game()->getJumpType();
  if (jump != kJumpNextDay) {
    if (jump != kJumpTitleToHall) Middle::showCurtainAfter(this);
    QVUtils::playBackgroundMusic(kBgm);
  } else if (game()->dayLoadSkipped) {
    QVUtils::playBackgroundMusic(kBgm);
  } else {
    Middle::showDayLoadAfter(this);
  }
}

void Hall::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  runAction(engine::Sequence::create(engine::DelayTime::create(1), call([this] { hearts_.upgrade(); })));
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "onEnterTransitionDidFinish", "removeUnusedTextures...");
  Common::removeUnusedResources();
  // With nobody left waiting the task board opens soon: its pictures decode in the background
  // meanwhile (held earlier they would weigh on the whole day's hall).
  if (PData::getNotCurePatientsCount() == 0)
    QVLayerJsonPreload::getInstance()->asyncPreload(Task::kLayoutFile, nullptr, {});
  playPatientArrowAni();
  if (game()->getJumpType() == kJumpTitleToHall) sounds()->playEffect("voice_mibbo_intro2");
  playMibboThought();
}

void Hall::onExit() {
  // Voices and effects still sounding would otherwise carry over into the next scene.
  QVUtils::stopAllEffect();
  QVLayer::onExit();
}
