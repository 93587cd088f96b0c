// Index of this file:
// - Toolbar and info panel
// - Scene life
// - The opening story
// - The final state at once: after a tap on the intro, or coming home from the hall
// - Taps

#include "scenes/Welcome/Welcome.h"

#include <utility>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/SceneLoader.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "characters/Mibbo.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/QVActionDelayTimeRandom.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/layout/QVSpritePList.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "kit/ZFToolbar.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "scenes/Middle/JumpTypes.h"

// Builds the title screen from a JSON layout, swaps some of its nodes for skeleton animations and
// then reaches one final state by two routes. The timed story runs as a chain of actions on the
// car layer, while a per-frame update makes trees, houses and the hospital appear as the car
// passes. A tap during the story, or arriving from the hall, cancels whatever is pending and sets
// the final state directly. Both routes rely on positions saved beforehand and on clickAble of the
// layout, which says whether the story can still be skipped. Visibility doubles as the record of
// what has already appeared.
MIBBO_REGISTER_SCENE(Welcome, "title");

namespace {

constexpr const char* kLayoutFile = "game/json/title.json";
constexpr const char* kSkeletonFolder = "game/skeleton/homepage/";
constexpr const char* kSkeletonNames[] = {"che", "homepagemibbo", "hospital", "louti", "logo", "tree"};
constexpr const char* kMusicOnPicture = "button/uiButton015.png";
constexpr const char* kMusicOffPicture = "button/uiButton016.png";
constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";
constexpr const char* kFeedbackSubject = "Feedback about Mibbo Hospital!(Android) V";
constexpr float kCarOutLeft = 1363;   // beyond the car layer's width
constexpr float kCarStopLeft = 763;   // where the car stands, left of its start
constexpr float kBottomOffset = 100;  // toolbar and parents button wait off-screen this far
constexpr float kCloudDrift = 1900;
constexpr int kCloudCount = 5;
// Seconds per drift and direction (-1 left) of "cloud01" ... "cloud05".
constexpr std::pair<float, float> kClouds[kCloudCount] = {{35, -1}, {45, -1}, {50, -1}, {30, -1}, {33, 1}};
constexpr const char* kInfoButtons[] = {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"};

// Wraps a lambda as an action, so that method calls can stand between moves and delays in a
// Sequence.
engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}
engine::FiniteTimeAction* delay(float seconds) { return engine::DelayTime::create(seconds); }
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

}  // namespace

// When init fails, for instance because the layout can't be loaded, the result is a scene without
// a layer, not null.
engine::Scene* Welcome::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Welcome* layer = create()) scene->addChild(layer);
  return scene;
}

// The layout comes first because every later step looks up nodes in it and doesn't check it for
// null. initToolBar must follow initButtons, since it saves the place of the parents button that
// initButtons has just corrected.
bool Welcome::init() {
  if (!engine::Layer::init()) return false;
  musicStarted_ = false;
  initLayout();
  if (!layout_) return false;
  initSkeletons();
  initTrees();
  initButtons();
  addChild(layout_);
  initToolBar();
  initInfoDialog();
  hideBirds();
  return true;
}

void Welcome::initLayout() {
  layout_ = QVLayerJson::create(kLayoutFile);
  if (!layout_) return;
  // Anchor and position are both the centre, so scaling by height leaves the layout centred
  // whatever the window's width.
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setScale(TO_SCALE_HEIGHT);
  engine::Size window = engine::Director::getInstance()->getWinSize();
  layout_->setPosition({window.width / 2, window.height / 2});
  layout_->setOnClick(this, &Welcome::onSceneClick);
}

// A skeleton in the place (and with the transform) of the layout node of key; null when the
// layout has no such place.
std::vector<std::pair<std::string, std::string>> Welcome::skeletonFiles() {
  // Gives seven file pairs: the doctor's own, needed because dressDoctor creates a Mibbo, and one
  // for each name in kSkeletonNames. "che", for example, becomes "game/skeleton/homepage/che.json"
  // and the matching ".atlas". A new name passed to placeSkeleton belongs in that array too.
  std::vector<std::pair<std::string, std::string>> files{{Mibbo::kSkeletonFile, Mibbo::kAtlasFile}};
  for (const char* name : kSkeletonNames) {
    std::string base = kSkeletonFolder + std::string(name);
    files.emplace_back(base + ".json", base + ".atlas");
  }
  return files;
}

// Receives the function itself, not a finished list. The key is the name this scene is registered
// under.
static const SceneReadAhead kTitleReadAhead("title", &Welcome::skeletonFiles);

// The name selects the files and the key selects the place in the layout, so one set of files can
// fill several places, as the trees do. Callers must expect null; a missing place gives null
// without a log line.
QVSkeletonAnimation* Welcome::placeSkeleton(const std::string& name, const std::string& key) {
  std::string base = kSkeletonFolder + name;
  QVSkeletonAnimation* skeleton = QVSkeletonAnimation::createWithFile(base + ".json", base + ".atlas", 1);
  if (!skeleton) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "Welcome: no skeleton", base.c_str());
    return nullptr;
  }
  return layout_->replaceSubNode(key, skeleton, true) ? skeleton : nullptr;
}

void Welcome::initSkeletons() {
  car_ = placeSkeleton("che", "car");
  // This animation only moves the car within its own place; the travel across the screen comes
  // from moving carLayer_.
  if (car_) car_->playAnimation("aniChe", true, 0);
  carLayer_ = layout_->getSubLayerByKey("carLayer");
  if (carLayer_) {
    carLayer_->setOnClick(this, &Welcome::onCarLayerClick);
    // Taps on the car stay off until carAniStop, so they can't start a second drive during the
    // story.
    carLayer_->setEnabled(false, true);
  }
  doctor_ = placeSkeleton("homepagemibbo", "mibbo");
  dressDoctor();
  hospital_ = placeSkeleton("hospital", "hospital");
  stair_ = placeSkeleton("louti", "stair");
  logo_ = placeSkeleton("logo", "logo");
  // Being hidden is also a state: update takes an invisible hospital as one that has not appeared
  // yet.
  for (QVSkeletonAnimation* node : {doctor_, hospital_, stair_, logo_})
    if (node) node->setVisible(false);
  if (logo_) logo_->setOnSkeletonCompleted(this, &Welcome::onLogoSkeletonComplete);
}

// The title's doctor wears what the dress-up room left on the doctor: the same slots, the pictures
// a dressed doctor shows.
void Welcome::dressDoctor() {
  // This second doctor serves only as a source for the worn pictures and is not added to the
  // scene.
  Mibbo* dressed = doctor_ ? Mibbo::create() : nullptr;
  if (!dressed) return;
  std::vector<std::string> slots = Mibbo::bodySlots();
  slots.insert(slots.end(), {"hat", "touding"});
  for (const std::string& slot : slots) {
    std::string picture = dressed->getWornPicture(slot);
    // A slot without a worn picture keeps what the title's skeleton already shows there.
    if (!picture.empty()) doctor_->setSlotTexture(slot, picture, "RGBA8888");
  }
}

void Welcome::initTrees() {
  for (int i = 1; i <= kTreeCount; ++i) {
    // Numbers in names start at 1 and the array at 0, so "tree01" is stored in trees_[0]. Layout
    // keys have two digits, the skins below only one.
    QVSkeletonAnimation* tree = placeSkeleton("tree", QVUtils::stringAddInt("tree", i, 2));
    trees_[i - 1] = tree;
    // A house is hidden only if its tree exists, because growTree is what brings it back during
    // the story.
    if (!tree) continue;
    tree->setSkin(QVUtils::stringAddInt("tree", i, 1));
    // Needed after setSkin: the slots take the new skin's attachments when the setup pose is
    // applied.
    tree->setToSetupPose();
    tree->setVisible(false);
    // The houses fade in behind the car with their trees.
    if (QVSprite* building = layout_->getSubSpriteByKey(QVUtils::stringAddInt("building", i, 2)))
      building->setVisible(false);
  }
}

void Welcome::initButtons() {
  play_ = layout_->getSubSpriteByKey("play");
  if (play_) {
    play_->defaultClickMoveEffect();
    play_->swallowTouches = true;
    play_->setVisible(false);
    // Stays disabled until the entrance animation has ended or directToEnd enables it.
    play_->setEnabled(false, true);
    play_->setOnClick(this, &Welcome::onClickPlayButton);
  }
  hideBirds();
  if (QVSprite* parents = layout_->getSubSpriteByKey("parents")) {
    // As far from the visible left edge as it is from the layout's left edge on a 4:3 screen.
    engine::Vec2 origin = convertToWorldSpace(engine::Director::getInstance()->getVisibleOrigin());
    // The gap is measured in window units and divided by the scale to get layout units. With
    // position 480, anchor 1200 and scale 0.5 the layout's left edge is at -120; if the visible
    // edge is at 0, the button moves 120 / 0.5 = 240 to the right.
    float scale = layout_->getScaleX();
    float layoutLeft = layout_->getPosition().x - layout_->getAnchorPointInPoints().x * scale;
    parents->setPositionX(parents->getPosition().x + (origin.x - layoutLeft) / scale);
    parents->defaultClickMoveEffect();
    parents->setOnClick(this, &Welcome::onClickParentsButton);
  }
}

void Welcome::hideBirds() {
  for (const char* key : {"bird01", "bird02"})
    if (engine::Node* bird = layout_->getSubNodeByKey(key)) bird->setVisible(false);
}

// --- Toolbar and info panel ---

QVSprite* Welcome::addToolbarItem(const char* file, int tag, engine::Vec2 position, float scale,
                                  engine::Vec2 anchor) {
  // The anchor is set after creation, so a corner anchor makes the given position that corner of
  // the item.
  QVSprite* item = toolbar_->addSpriteMenuItem(file, position.x, position.y, tag, scale, nullptr,
                                               nullptr, 0, kToolbarPriority);
  if (item) item->setAnchorPoint(anchor);
  return item;
}

void Welcome::initToolBar() {
  toolbar_ = zf::ZFToolbar::create(this, &Welcome::onButtonClick);
  if (!toolbar_) return;
  toolbar_->setMusicButtonFile(kMusicOnPicture, kMusicOffPicture);
  toolbar_->setKeypadEnabled(true);
  addChild(toolbar_, 10);
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 origin = director->getVisibleOrigin();
  float width = director->getWinSize().width;
  float s = TO_SCALE_HEIGHT;
  // Invisible, and there for its tag, which onButtonClick answers by leaving.
  if (QVSprite* back = addToolbarItem("base/none.png", kBackKeyTag, {0, 0}, 1, {0.5f, 0.5f}))
    back->setVisible(false);
  addToolbarItem("button/uiButton014.png", kInfoTag, {origin.x + 20, origin.y + 7}, s, {0, 0});
  // Distance of the item's right edge from the visible right edge. With s = 0.5 it is 80 on a
  // small screen and 57.5 otherwise. Subtracting origin.x from the width counts on equal margins
  // on both sides.
  float right = QVUtils::isSmallScreen() ? s * 160 : s * 115;
  addToolbarItem("base/none.png", kMusicTag, {width - origin.x - right, origin.y + 7}, s, {1, 0});
  // Called once the music item exists, because that item is created with "base/none.png" and not
  // with one of the two music pictures.
  toolbar_->musicButtonStatus();
  restoreToolBarPosition();
}

// Null when there is no toolbar, no item with this tag, or an item that is not a QVSprite.
QVSprite* Welcome::getToolbarItem(int tag) const {
  return toolbar_ ? dynamic_cast<QVSprite*>(toolbar_->getItemByTag(tag)) : nullptr;
}

// Saves the resting places first and then moves the items out, the toolbar items down and the
// parents button up; playBottomAni later returns them to the saved places. A second call would
// save the off-screen places and leave the buttons there.
void Welcome::restoreToolBarPosition() {
  for (int tag : {kInfoTag, kMusicTag}) {
    if (QVSprite* item = getToolbarItem(tag)) {
      item->saveCurrentPosition();
      item->setPosition(item->getPosition() - engine::Vec2{0, kBottomOffset});
    }
  }
  if (QVSprite* parents = layout_->getSubSpriteByKey("parents")) {
    parents->saveCurrentPosition();
    parents->setPosition(parents->getPosition() + engine::Vec2{0, kBottomOffset});
  }
}

void Welcome::initInfoDialog() {
  infoPanel_ = QVSpritePList::create("infoDialog/dialog.plist", false);
  if (!infoPanel_) return;
  // The tag is the button's index in kInfoButtons, and onInfoDialogClick switches on it.
  // Reordering the array means reordering the cases as well.
  for (int tag = 0; tag < 4; ++tag) {
    infoPanel_->setSubSpriteOnClick<Welcome>(kInfoButtons[tag], this, &Welcome::onInfoDialogClick,
                                            kToolbarPriority, nullptr, nullptr);
    if (engine::Node* button = infoPanel_->getSubNodeByKey(kInfoButtons[tag])) button->setTag(tag);
  }
  engine::Size window = engine::Director::getInstance()->getWinSize();
  infoPanel_->setScale(1.3f);
  infoPanel_->setPosition({window.width / 2, window.height / 2});
  infoDialog_ = zf::ZFModalDialog::create(infoPanel_);
  if (infoDialog_) addChild(infoDialog_, 20);
}

// --- Scene life ---

void Welcome::onExit() {
  // Stops sound effects only; the background music is not stopped here.
  QVUtils::stopAllEffect();
  engine::Layer::onExit();
}

void Welcome::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // Done after the transition, when the outgoing scene no longer needs its resources for drawing.
  Common::removeUnusedResources();
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "Welcome", "removeUnusedTextures...");
  // The play button leads to the hall, so its files are requested while the title is on show.
  SceneLoader::readAhead("hall");
  if (GameManager::sharedGameManager()->getJumpType() == kJumpHallToTitle) {
    directToEnd();
  } else {
    playAnimation();
  }
}

// Once clickAble is false, nothing in this class sets it back, so the story counts as over for the
// rest of the scene's life. Needs a loaded layout.
bool Welcome::isIntroRunning() const { return layout_->clickAble; }

// --- The opening story ---

engine::Vec2 Welcome::carTarget(float dx) const {
  // Targets are counted from the saved start and not from the current place, so repeated drives
  // don't add up errors. The caller must have checked carLayer_.
  return carLayer_->getSavedPosition() + engine::Vec2{dx, 0};
}

void Welcome::playAnimation() {
  playCloudAni();
  if (carLayer_) {
    float width = carLayer_->getContentSize().width;
    // The whole timeline hangs on the car layer, so stopping that one node's actions cancels every
    // step still to come. The hospital and the trees are missing here because update triggers them
    // by position.
    carLayer_->runAction(engine::Sequence::create({
        call([this] { playCarEffect(); }),
        engine::MoveTo::create(5, carTarget(-(width + kCarOutLeft))),  // out to the left
        delay(1), call([this] { playLogoAni(); }),                     // t = 6
        delay(0.5f), call([this] { playLogoFlyEffect(); }),            // t = 6.5
        delay(0.5f), call([this] { playMibboAni(); }),                 // t = 7
        delay(1), call([this] { playStartButtonAni(); }),              // t = 8
        call([this] { carLayer_->setScaleX(-1); }),
        engine::MoveTo::create(2.5f, carTarget(-kCarStopLeft)),
        call([this] { carAniStop(); }),                                // t = 10.5
        call([this] { playBottomAni(); }),
    }));
  }
  // Runs on the scene layer and not on the car layer, which is why directToEnd has to stop the
  // actions of both.
  runAction(engine::Sequence::create(delay(4.5f), call([this] { playBGMusic(); })));
  scheduleUpdate();
}

// Trees, houses and the hospital appear as the car's middle passes them.
void Welcome::update(float) {
  if (!carLayer_) return;
  // The car travels left, so this value falls and passes the rightmost things first. With the
  // layer at 900 and a width of 400 it is 1100, and everything placed at 1100 or further right
  // appears. The visibility test makes each appear once, even when the car comes back.
  float edge = carLayer_->getPosition().x + carLayer_->getContentSize().width / 2;
  for (int i = 1; i <= kTreeCount; ++i) {
    QVSkeletonAnimation* tree = trees_[i - 1];
    if (tree && !tree->isVisible() && edge <= tree->getPosition().x) growTree(i);
  }
  if (hospital_ && !hospital_->isVisible() && edge <= hospital_->getPosition().x) playHospitalAni();
}

// The caller guarantees that the tree exists. Its house follows half a second later.
void Welcome::growTree(int i) {
  QVSkeletonAnimation* tree = trees_[i - 1];
  tree->setVisible(true);
  tree->playAnimation("aniTree", false, 0);
  fadeInBuilding(i, 0.5f);
}

void Welcome::fadeInBuilding(int i, float wait) {
  QVSprite* building = layout_->getSubSpriteByKey(QVUtils::stringAddInt("building", i, 2));
  if (!building) return;
  // The instant FadeOut makes the house transparent before Show, otherwise it would flash up fully
  // for a moment before fading in.
  building->runAction(engine::Sequence::create(delay(wait), engine::FadeOut::create(0),
                                               engine::Show::create(), engine::FadeIn::create(0.5f)));
}

void Welcome::playHospitalAni() {
  playSound("sfx_title_4");
  hospital_->setVisible(true);
  hospital_->playAnimation("aniHospital", false, 0);
  if (stair_) {
    stair_->setVisible(true);
    stair_->playAnimation("aniLouti", false, 0);
  }
}

void Welcome::playLogoAni() {
  if (!logo_) return;
  logo_->setVisible(true);
  logo_->playAnimation("aniMove", false, 0);
}

// Drives the logo as a chain: "aniMove" leads to "aniSetup", that to "aniFlash", and each flash
// starts the next after a random pause of 1 to 3 seconds. directToEnd joins the chain at the
// flash.
void Welcome::onLogoSkeletonComplete(QVSkeletonAnimation* node, int track) {
  std::string finished = node->getAnimationName(track);
  if (finished == "aniMove") {
    node->playAnimation("aniSetup", false, 0);
    playSound("sfx_title_6");
  } else if (finished == "aniSetup") {
    playLogoIdleAni();
  } else if (finished == "aniFlash") {
    // The action runs on the node it captures, so the pointer is not used after the node is gone.
    node->runAction(engine::Sequence::create(QVActionDelayTimeRandom::create(1, 3),
                                             call([node] { node->playAnimation("aniFlash", false, 0); })));
  }
}

void Welcome::playLogoIdleAni() {
  if (logo_) logo_->playAnimation("aniFlash", false, 0);
}

void Welcome::playMibboAni() {
  if (!doctor_) return;
  doctor_->setVisible(true);
  doctor_->playAnimation("aniMibbo", false, 0);
}

void Welcome::playStartButtonAni() {
  if (!play_) return;
  // Must be clear before the Spawn shows it, so that the fade starts from nothing.
  play_->setOpacity(0);
  // The button accepts taps only after the half-second entrance, about 8.5 seconds into the story.
  play_->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::Show::create(), engine::FadeIn::create(0.5f),
                            engine::ScaleTo::create(0.5f, 0.7f), engine::RotateBy::create(0.5f, 360)),
      QVActionSetEnabled::create(true, false), call([this] { playStartButtonIdleAni(); })));
}

void Welcome::playStartButtonIdleAni() {
  playSound("voice_mibbo_intro1");
  // Swings between scale 0.8 and 0.6, around the 0.7 the entrance ends with, in two seconds per
  // round. An endless action can't be a step of a Sequence, so the entrance starts it through a
  // call. play_ must not be null.
  play_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1, 0.8f), engine::ScaleTo::create(1, 0.6f))));
}

// Common end of every drive, of the story and of the skip. It turns taps on the car back on, so
// any path that disables them must end here. carLayer_ must not be null.
void Welcome::carAniStop() {
  carLayer_->setEnabled(true, true);
  if (car_) car_->clearAllAnimation();
}

void Welcome::playBottomAni() {
  for (int tag : {kInfoTag, kMusicTag})
    if (QVSprite* item = getToolbarItem(tag))
      item->runAction(engine::MoveTo::create(0.2f, item->getSavedPosition()));
  if (QVSprite* parents = layout_->getSubSpriteByKey("parents")) {
    parents->setVisible(true);
    parents->runAction(engine::MoveTo::create(0.2f, parents->getSavedPosition()));
  }
  layout_->clickAble = false;  // a tap on the scene no longer skips
}

// Each cloud waits, drifts across and jumps back, forever; started again from its place.
void Welcome::playCloudAni() {
  for (int i = 1; i <= kCloudCount; ++i) {
    QVSprite* cloud = layout_->getSubSpriteByKey(QVUtils::stringAddInt("cloud", i, 2));
    if (!cloud) continue;
    // This method can run a second time on a skip. Without stopping and resetting, the old drift
    // would go on and the new one would start from a shifted place, since MoveBy is relative.
    cloud->stopAllActions();
    cloud->setPosition(cloud->getSavedPosition());
    auto [seconds, direction] = kClouds[i - 1];
    // "cloud01" gets -1900 over 35 seconds, about 54 units per second to the left. The move of
    // zero duration with the opposite sign then returns it exactly to its start.
    engine::Vec2 drift{direction * kCloudDrift, 0};
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        QVActionDelayTimeRandom::create(0, 5), engine::MoveBy::create(seconds, drift),
        engine::MoveBy::create(0, -drift), QVActionDelayTimeRandom::create(0, 5))));
  }
}

void Welcome::playBGMusic() {
  // Both the timed step and directToEnd come here; the flag keeps a skip after 4.5 seconds from
  // restarting music that is already playing.
  if (musicStarted_) return;
  QVUtils::stopBackgroundMusic();
  QVUtils::playBackgroundMusic("sound/bgm_title.mp3");
  musicStarted_ = true;
}

void Welcome::playCarEffect() { playSound("sfx_title_1"); }
void Welcome::playLogoFlyEffect() { playSound("sfx_title_5"); }

// --- The final state at once: after a tap on the intro, or coming home from the hall ---

void Welcome::directToEnd() {
  stopAllActions();  // the pending music step; the music starts below
  layout_->stopAllActions();
  // No more growing by position; everything is made visible below.
  unscheduleUpdate();
  if (carLayer_) carLayer_->stopAllActions();
  QVUtils::stopAllEffect();
  hideBirds();
  playCloudAni();
  for (int i = 1; i <= kTreeCount; ++i) {
    if (trees_[i - 1]) trees_[i - 1]->setVisible(true);
    if (QVSprite* building = layout_->getSubSpriteByKey(QVUtils::stringAddInt("building", i, 2))) {
      // A skip can catch a house in the middle of its fade, so the action is stopped and full
      // opacity restored.
      building->stopAllActions();
      building->setVisible(true);
      building->setOpacity(255);
    }
  }
  for (QVSkeletonAnimation* node : {logo_, hospital_, stair_, doctor_}) {
    if (!node) continue;
    node->setVisible(true);
    node->setToSetupPose();
  }
  playLogoIdleAni();
  if (carLayer_) {
    carLayer_->setScaleX(-1);
    // The same place and direction in which the story's last move leaves the car, so a later tap
    // behaves alike after both routes.
    carLayer_->setPosition(carTarget(-kCarStopLeft));
    carAniStop();
  }
  playBottomAni();
  if (play_) {
    // Removes an entrance that is still running, which would otherwise start the pulse and the
    // voice a second time. The enabling step goes with it, so the button is enabled by hand.
    play_->stopAllActions();
    play_->setVisible(true);
    play_->setOpacity(255);
    play_->setEnabled(true, true);
    playStartButtonIdleAni();
  }
  playBGMusic();
}

// --- Taps ---

void Welcome::onSceneClick(engine::Node*, void*) {
  layout_->clickAble = false;  // one skip only
  directToEnd();
}

void Welcome::onClickPlayButton(engine::Node*, void*) {
  if (SceneLoader::isWaiting()) return;  // the hall is on its way
  playSound("sfx_general_1");
  // Set before the hall is built, so that the new scene finds the right jump type.
  GameManager::sharedGameManager()->setJumpType(kJumpTitleToHall);
  SceneLoader::replaceWhenLoaded(SceneLoader::build([] { return SceneRegistry::createScene("hall"); }), {}, 0.5f);
}

void Welcome::onClickParentsButton(engine::Node*, void*) {
  if (!QVUtils::canClick(1500)) return;
  playSound("sfx_general_1");
  QVUtils::showForParentDialog(BuildSettings::kParentsPageKey, BuildSettings::kParentsPageUrl);
}

// Each tap sends the standing car out on the side it faces and brings it back turned round.
void Welcome::onCarLayerClick(engine::Node*, void*) {
  // carAniStop cleared this animation when the car came to rest, so each drive has to start it
  // again.
  if (car_) car_->playAnimation("aniChe", true, 0);
  playCarEffect();
  // Blocks further taps until the drive ends in carAniStop. Two drives at once would fight over
  // position and direction.
  carLayer_->setEnabled(false, true);
  driveCarAgain();
}

void Welcome::driveCarAgain() {
  float width = carLayer_->getContentSize().width;
  // The exact comparison works because this class sets only 1 and -1. After the story the value is
  // -1, so the first tap drives the car out to the right.
  bool facingLeft = carLayer_->getScaleX() == 1;
  float outTo = facingLeft ? -(width + kCarOutLeft) : width;
  // The two stops differ by one layer width, to go with the flip. With a width of 400 the car
  // stops at -763 when flipped to -1 and at -1163 when set back to 1.
  float backTo = facingLeft ? -kCarStopLeft : -(width + kCarStopLeft);
  engine::FiniteTimeAction* turn = call([this, facingLeft] {
    if (facingLeft) carLayer_->setScaleX(-1);
    else carLayer_->setScale(1);
  });
  // The turn comes after the random wait at the far end, just before the way back.
  carLayer_->runAction(engine::Sequence::create({
      engine::MoveTo::create(2.5f, carTarget(outTo)), QVActionDelayTimeRandom::create(3, 5), turn,
      engine::MoveTo::create(2.5f, carTarget(backTo)), call([this] { carAniStop(); })}));
}

// The music switch (3102) has already been toggled by the toolbar.
void Welcome::onButtonClick(engine::Node* sender) {
  // Every toolbar item gets the click sound, the back key included.
  playSound("sfx_general_1");
  if (sender->getTag() == kInfoTag && infoDialog_) infoDialog_->show(zf::kZFModalDialogAnimationBounce);
  if (sender->getTag() == kBackKeyTag) QVUtils::callaction_void(ShellAction::kLeave, "");
}

void Welcome::onInfoDialogClick(engine::Node* node, void*) {
  // The cases are the indices of kInfoButtons: 0 closes, 1 opens the maker's page, 2 writes an
  // email, 3 asks for a rating.
  switch (node->getTag()) {
    case 0:
      QVUtils::playEffect("close");
      if (infoDialog_) infoDialog_->close(false);
      break;
    case 1:
      QVUtils::playEffect("button");
      QVUtils::openURL(BuildSettings::kMakerPageUrl);
      break;
    case 2: {
      QVUtils::playEffect("button");
      // Kept in a local variable so that the c_str pointer stays valid during the call below. The
      // version is appended directly after the "V" that ends the constant.
      std::string subject = kFeedbackSubject + QVUtils::callaction_retstr(ShellAction::kVersion, "");
      QVUtils::sendEMail(BuildSettings::kSupportEmail, subject.c_str(), nullptr, nullptr);
      break;
    }
    case 3:
      QVUtils::playEffect("button");
      QVUtils::promptForRating("", kRatingMessage, BuildSettings::kStoreLink, false);
      break;
    default: break;
  }
}
