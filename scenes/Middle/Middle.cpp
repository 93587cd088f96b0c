/*
 * Carries the game from one main scene to the next under a covering layout, with the jump type
 * kept in GameManager as the one value that links the steps. A leaving scene calls one of the
 * "Before" functions, which store the jump type, start reading the target and time the change to a
 * Middle scene. That scene draws the same layout at rest, purges unused textures and has the
 * target looked up in the route table and built. The arriving scene then calls the matching
 * "After" function, which starts from the same picture and clears it away. The jump type must
 * therefore be set before a Middle layer is created.
 */
#include "scenes/Middle/Middle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Calendar.h"
#include "app/Common.h"
#include "app/SceneLoader.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/ShownTextures.h"
#include "framework/QVActionDelayTimeRandom.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/MiddleEvent.h"

namespace {

constexpr float kOffLeftX = -750;   // the closing curtain starts here
constexpr float kOffRightMargin = 850;  // the opening curtain leaves past the window's width
constexpr float kMoonDrop = 600;
constexpr float kSunDrop = 600;
constexpr float kSunsetFadeSeconds = 0.5f;  // the sunrise's layout fades out over the hall

// The array size must match the number of rows. With a row too few, the spare element would be
// zero-filled, and routeOf(kJumpNone) would find a route whose scene name is null. Jump types that
// are absent here, such as kJumpHallToTitle, lead to no scene through the curtain.
constexpr std::array<Middle::Route, 10> kRoutes{{
    {kJumpTitleToHall, "hall", nullptr},
    {kJumpToTreat, "treat", "sfx_treat"},
    {kJumpHallToCloth, "cloth", nullptr},
    {kJumpNextDay, "hall", nullptr},
    {kJumpClothToHall, "hall", nullptr},
    {kJumpTreatToHall, "hall", nullptr},
    {kJumpReplayTreat, "treat", nullptr},  // its sounds are still loaded
    {kJumpToUpgrade, "upgrade", nullptr},
    {kJumpUpgradeToHall, "hall", nullptr},
    {kJumpUpgradeReset, "upgrade", nullptr},
}};

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 windowCentre() { return engine::Vec2{windowSize().width / 2, windowSize().height / 2}; }
GameManager* game() { return GameManager::sharedGameManager(); }

engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}

// Removes the node and, on the next frame (once it is gone), the cached pictures it alone showed.
void removeWithItsPictures(engine::Node* node) {
  // Collected before the removal, since the node may be gone after the next line. The scheduled
  // function holds only this list and never touches the node.
  std::vector<const engine::Texture2D*> shown = engine::texturesShownBy(*node);
  node->removeFromParentAndCleanup(true);
  engine::TextureCache& cache = engine::TextureCache::instance();
  // The node's address goes into the key so that two removals waiting for the same frame have
  // separate entries under the one cache target.
  engine::Director::getInstance()->getScheduler()->scheduleOnce(
      &cache, "pictures of " + std::to_string(reinterpret_cast<std::uintptr_t>(node)),
      [shown](float) { engine::TextureCache::instance().removeUnusedTextures(shown); }, 0);
}

// True only for the exact date 2020, month 1, day 2. If no calendar can be made the answer is
// false, and the skip button is then offered.
bool isFirstDayChange() {
  engine::RefPtr<Calendar> calendar = Calendar::create();
  return calendar && calendar->getYear() == 2020 && calendar->getMonth() == 1 &&
         calendar->getDay() == 2;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const Middle::Route* Middle::routeOf(JumpType type) {
  for (const Route& route : kRoutes)
    if (route.jumpType == type) return &route;
  return nullptr;
}

// The static reference keeps the autoreleased object alive between calls, so a button may hold it
// as its receiver without owning it.
MiddleEvent* Middle::middleEvent() {
  static engine::RefPtr<MiddleEvent> s_middleEvent = MiddleEvent::create();
  return s_middleEvent.get();
}

// --- The Middle scene ---

engine::Scene* Middle::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Middle* layer = create()) scene->addChild(layer);
  return scene;
}

// The layout follows the jump type: the night sky for the next day, the plain curtain for
// everything else. It is centred, just where the leaving scene's curtain came to rest, so the
// change of scene does not show.
bool Middle::init() {
  if (!QVLayer::init()) return false;
  bool day = game()->getJumpType() == kJumpNextDay;
  layout_ = createCurtainLayout(day ? kDayLayout : kCurtainLayout, false);
  if (!layout_) return false;
  if (day) {
    if (QVSprite* skip = layout_->getSubSpriteByKey("skip")) skip->setVisible(false);
  }
  layout_->setNewTouchPriority(kMiddleTouchPriority);
  layout_->setPosition(windowCentre());
  addChild(layout_);
  return true;
}

// The purge runs before the next scene is built, so pictures that only the old scene needed do not
// stay in memory beside the new ones.
void Middle::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  int kept = Common::removeUnusedResources();
  MB_LOGD(QVUtils::kLogTag, "%s: %s %d", "removeUnusedTextures...", "textures kept:", kept);
  gotoNextScene();
}

// Once the next scene is built and waits for its pictures, nothing starts another change.
void Middle::gotoMiddleScene() {
  if (!SceneLoader::isWaiting()) engine::Director::getInstance()->replaceScene(scene());
}

// Leaves the running scene alone when the jump type has no route or a built scene is already
// waiting. Otherwise the old scene's effects are released first and the route's batch is added
// afterwards, so the release works on the old set only. The build itself is handed to SceneLoader
// as a function that creates the scene by its registered name.
void Middle::gotoNextScene() {
  const Route* route = routeOf(game()->getJumpType());
  if (!route || SceneLoader::isWaiting()) return;
  Common::releaseSceneEffects();
  if (route->soundBatch) SoundConfig::sharedSoundConfig()->addEffectBatch(route->soundBatch);
  const char* name = route->scene;
  SceneLoader::replaceWhenLoaded(SceneLoader::build([name] { return SceneRegistry::createScene(name); }));
}

// --- Curtains over a leaving or arriving scene ---

QVLayerJson* Middle::createCurtainLayout(const char* file, bool blocksTouches) {
  // Scales the layout to the window's height and anchors it at its middle, so that callers can
  // place and rotate it around its centre. Returns null when the file gives no layout; callers
  // have to check.
  QVLayerJson* layout = QVLayerJson::create(file);
  if (!layout) return nullptr;
  layout->setScale(TO_SCALE_HEIGHT);
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->ignoreAnchorPointForPosition(false);
  layout->noClickMoveEffect();
  if (blocksTouches) {
    layout->clickAble = true;
    layout->swallowTouches = true;
    layout->setNewTouchPriority(kCurtainTouchPriority);
    // The whole window, wherever the swinging curtain is: no touch reaches the scene below.
    layout->setCustomizeTouchRect(engine::Rect{0, 0, windowSize().width, windowSize().height}, false);
  }
  return layout;
}

// The next scene's skeletons are read while the curtain closes.
void Middle::readAheadFor(JumpType jumpType) {
  if (const Route* route = routeOf(jumpType)) SceneLoader::readAhead(route->scene);
}

// The jump type is stored and the scene change is timed whether or not the curtain could be made,
// so a failed layout costs only the picture. The curtain slides in for 0.5 s and the change comes
// at kCloseSeconds, 0.6 s, which leaves 0.1 s with the curtain at rest.
void Middle::showCurtainBefore(engine::Node* layer, JumpType jumpType) {
  QVLayerJson* curtain = createCurtainLayout(kCurtainLayout, true);
  game()->setJumpType(jumpType);
  readAheadFor(jumpType);
  if (curtain) {
    engine::Vec2 start{kOffLeftX, windowSize().height / 2};
    curtain->setPosition(start);
    layer->addChild(curtain, kCurtainZOrder);
    QVUtils::stopBackgroundMusic();
    // The two quarter-second turns add up to the 0.5 s of the slide, so the curtain tilts to 9
    // degrees halfway and is straight again on arrival.
    engine::FiniteTimeAction* swing = engine::Sequence::create(engine::RotateTo::create(0.25f, 9),
                                                               engine::RotateTo::create(0.25f, 0));
    curtain->runAction(engine::Spawn::create(engine::MoveTo::create(0.5f, windowCentre()), swing));
  }
  // Runs on the layer rather than on the curtain, which may be null.
  layer->runAction(engine::Sequence::create(engine::DelayTime::create(kCloseSeconds),
                                            call(&Middle::gotoMiddleScene)));
}

// Starts at the window's centre, where the Middle scene showed the same curtain, and slides off to
// the right: in a window 1000 wide it stops at x = 1850. It takes all touches until it removes
// itself after 0.5 s.
void Middle::showCurtainAfter(engine::Node* layer) {
  QVLayerJson* curtain = createCurtainLayout(kCurtainLayout, true);
  if (!curtain) return;
  curtain->setPosition(windowCentre());
  layer->addChild(curtain, kCurtainZOrder);
  engine::Vec2 away{windowSize().width + kOffRightMargin, windowSize().height / 2};
  curtain->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.5f, away), engine::RotateTo::create(0.5f, -10)),
      QVActionRemove::create()));
}

// --- The night curtain and the sunrise ---

void Middle::showDayLoadBefore(engine::Node* layer, JumpType jumpType) {
  // Stored before anything is shown: the Middle scene picks its layout by this value, and
  // gotoNextScene its route.
  game()->setJumpType(jumpType);
  readAheadFor(jumpType);
  game()->dayLoadSkipped = false;
  // Armed before the layout is made, so that the early return below cannot lose the day change.
  layer->runAction(engine::Sequence::create(engine::DelayTime::create(kNightSeconds),
                                            call(&Middle::gotoMiddleScene)));
  QVLayerJson* layout = createCurtainLayout(kDayLayout, true);
  if (!layout) return;  // the day still changes, without the night sky
  layout->setPosition(windowCentre());
  addSkipButton(layout, layer);
  layer->addChild(layout, kCurtainZOrder);
  // The fade out of zero length makes the sky transparent at once, which gives the half-second
  // fade in its starting point.
  layout->runActionFadeOut(0, 0, false, 5, false);
  layout->runActionFadeIn(0.5f, 0, false, 5, false);
  if (QVSprite* moon = layout->getSubSpriteByKey("moon")) {
    // Lowered by kMoonDrop and raised by the same amount, the moon ends where the layout puts it,
    // 3.5 s after the call.
    moon->setPosition(moon->getPosition() - engine::Vec2{0, kMoonDrop});
    moon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::MoveBy::create(3, {0, kMoonDrop})));
  }
  // The stars twinkle from 0.5 s and are stopped at 0.5 + 3.9 = 4.4 s, just before the scene
  // changes at kNightSeconds, 4.5 s. A change to one of these times needs the others checked. The
  // functions may hold the bare layout pointer because the action runs on that same layout.
  layout->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), call([layout] { playDayLoadBeforeAni(layout); }),
      engine::DelayTime::create(3.9f), call([layout] { dayBeforeEnd(layout); })));
}

// No skip on the first day change of a game; later the button sits at the visible left edge.
void Middle::addSkipButton(QVLayerJson* layout, engine::Node* layer) {
  QVSprite* skip = layout->getSubSpriteByKey("skip");
  if (!skip) return;
  if (isFirstDayChange()) {
    skip->setVisible(false);
    return;
  }
  // The button's touch priority is one lower than the curtain's, so it is asked first; otherwise
  // the curtain, which covers the whole window, would swallow the click.
  layout->setSubNodeOnClick<MiddleEvent>("skip", middleEvent(), &MiddleEvent::onClick, 1,
                                         kSkipTouchPriority, true);
  engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
  engine::Vec2 shift = layer->convertToNodeSpace(layout->convertToWorldSpace(origin));
  // Only x is moved; the height stays as the layout gives it.
  skip->setPositionX(skip->getPosition().x + shift.x);
}

void Middle::playDayLoadBeforeAni(QVLayerJson* layout) {
  QVUtils::stopBackgroundMusic();
  SoundConfig::sharedSoundConfig()->playEffect("sfx_loading_3");
  twinkleStars(layout);
}

// Takes 0.1 s to bring the stars to their plain size, so they are at rest when the Middle scene
// shows the same sky without motion.
void Middle::dayBeforeEnd(QVLayerJson* layout) { stopStars(layout); }

// Puts the night sky back over the arriving scene exactly as the Middle scene showed it, then lays
// the day over it. The skip button is hidden because this part has no click handler for it.
void Middle::showDayLoadAfter(engine::Node* layer) {
  QVLayerJson* layout = createCurtainLayout(kDayLayout, true);
  if (!layout) return;
  layout->setPosition(windowCentre());
  if (QVSprite* skip = layout->getSubSpriteByKey("skip")) skip->setVisible(false);
  layer->addChild(layout, kCurtainZOrder);
  playDayLoadAfterAni(layout, addSunrise(layout));
}

// The day's pictures are made only now, over the night sky (the night before holds none of them).
QVLayerJson* Middle::addSunrise(QVLayerJson* night) {
  // Made directly and not by createCurtainLayout: as a child of the night's layout it already
  // takes on that layout's scale and would be scaled twice. It also goes away together with the
  // night.
  QVLayerJson* day = QVLayerJson::create(kSunriseLayout);
  if (!day) return nullptr;
  day->setAnchorPoint({0.5f, 0.5f});
  day->ignoreAnchorPointForPosition(false);
  day->setPosition({night->getContentSize().width / 2, night->getContentSize().height / 2});
  night->addChild(day, kSunriseZOrder);
  return day;
}

// All parts start together and are timed against each other: the moon sinks for 2 s, the sky fades
// in over 3 s, the sun rises from 2 s to 5 s, and at 6 s the end begins. Without a day layout the
// night still runs its 6 s and is removed.
void Middle::playDayLoadAfterAni(QVLayerJson* layout, QVLayerJson* day) {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_loading_4");
  twinkleStars(layout);
  if (QVSprite* moon = layout->getSubSpriteByKey("moon"))
    moon->runAction(engine::Sequence::create(engine::MoveBy::create(2, {0, -kMoonDrop}),
                                             engine::Hide::create()));
  if (day) {
    for (const char* key : {"dayBack", "day"}) {
      QVSprite* sky = day->getSubSpriteByKey(key);
      if (!sky) continue;
      sky->setVisible(false);
      sky->runActionFadeOut(0, 0, false, 2, false);
      sky->runActionFadeIn(3, 0, true, 2, false);
    }
    riseSun(day);
  }
  layout->runAction(engine::Sequence::create(engine::DelayTime::create(6),
                                             call([layout] { dayLoadEnd(layout); })));
}

void Middle::riseSun(QVLayerJson* layout) {
  if (QVLayer* sun = layout->getSubLayerByKey("sunLayer")) {
    // The position must be saved before the next line lowers the sun, as the rise moves back to
    // the saved one.
    sun->saveCurrentPosition();
    sun->setPosition(sun->getPosition() - engine::Vec2{0, kSunDrop});
    sun->setVisible(true);
    sun->runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                            engine::MoveTo::create(3, sun->getSavedPosition())));
  }
  // One full turn takes 15 s, that is 24 degrees a second, and repeats until the layout is
  // removed.
  if (QVSprite* rays = layout->getSubSpriteByKey("sunback"))
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
}

// The sunrise shows once a day: its full-window pictures go with it, not with the hall.
void Middle::dayLoadEnd(QVLayerJson* layout) {
  // The removal waits exactly as long as the fade, so the layout is not cut off half faded. The
  // hall's music starts at once, under the fade.
  layout->runActionFadeOut(kSunsetFadeSeconds, 0, true, 5, true);
  layout->runAction(engine::Sequence::create(engine::DelayTime::create(kSunsetFadeSeconds),
                                             call([layout] { removeWithItsPictures(layout); })));
  QVUtils::playBackgroundMusic("sound/bgm_hall.mp3");
}

// Each star swells to 1.2 times its saved scale and back, for example 0.5 to 0.6 to 0.5, then
// rests for a random 0.01 to 0.2 s so that the stars fall out of step. The targets are absolute
// scales, so repeating does not let the size drift. A key the layout lacks is passed over.
void Middle::twinkleStars(QVLayerJson* layout) {
  for (int i = 1; i <= kStarCount; ++i) {
    QVSprite* star = layout->getSubSpriteByKey(QVUtils::stringAddInt("star", i, 1));
    if (!star) continue;
    float scale = star->getSavedScale();
    star->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, scale * 1.2f), engine::ScaleTo::create(0.3f, scale),
        QVActionDelayTimeRandom::create(0.01f, 0.2f))));
  }
}

void Middle::stopStars(QVLayerJson* layout) {
  for (int i = 1; i <= kStarCount; ++i) {
    QVSprite* star = layout->getSubSpriteByKey(QVUtils::stringAddInt("star", i, 1));
    if (!star) continue;
    // The endless twinkle has to be stopped first, or it would go on setting the scale against the
    // return to the saved size.
    star->stopAllActions();
    star->runAction(engine::ScaleTo::create(0.1f, star->getSavedScale()));
  }
}
