// Index of this file:
// - The mark
// - The magnifier
// - The close-up
// - The laser
// - Insects
// - Spots
// - Closing and the cure

#include "tools/own/P029.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/PictureEraser.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P029, 29);

namespace {
constexpr int kMarkZOrder = 165;
constexpr int kParticleZOrder = 500;
constexpr int kMagicZOrder = 300;
constexpr int kSpotPictureZOrder = 5;
constexpr int kLaserMoveTag = 120;  // the laser layer's glide under a new touch
constexpr float kShuffleSeconds = 0.2f;
constexpr float kRunSeconds = 0.5f;
constexpr float kJitterSeconds = 0.08f;
constexpr float kLaserHiddenDrop = 500;
constexpr float kDotGrowth = 0.05f;  // share of the way to the largest dot, per frame
constexpr const engine::Vec2 kHeldOffset{-18, 55};
constexpr const engine::Vec2 kInsectPointOffset{20, 20};  // the insect close-up's point is a corner
constexpr const char* kLaserSound = "sfx_p29_1";
constexpr const char* kBurnSound = "sfx_p29_2";
constexpr const char* kVisitKey = "p29_visitSpot";
constexpr const char* kDotKey = "p29_dotScale";

void playSound(const std::string& id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

template <typename T>
void shuffle(std::vector<T>& items) {
  // Goes from the end and swaps each item with a random one at or before it. Lists of none or one
  // skip the loop.
  for (std::size_t k = items.size(); k > 1; --k)
    std::swap(items[k - 1], items[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(k)))]);
}

// A particle system the tool keeps and restarts (it stays when it stops emitting).
engine::ParticleSystem* keptParticles(const char* file, engine::Node* parent) {
  engine::ParticleSystem* particles = parent ? engine::ParticleSystem::create(file) : nullptr;
  if (particles) parent->addChild(particles, kParticleZOrder);
  return particles;
}
}  // namespace

// --- The mark ---

void P029::initDisease() {
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  if (!skeleton) return;
  const char* bone = nullptr;
  // The first bone in this order wins and settles the whole mode: a model with both bug1 and spot
  // gets insects, since bug1 comes first.
  for (const char* name : {"bug", "bug1", "spot1", "spot"}) {
    if (!skeleton->findBone(name)) continue;
    bone = name;
    break;
  }
  if (!bone) return;  // nothing this tool can treat
  spotMode_ = std::strncmp(bone, "spot", 4) == 0;
  mark_ = DiseaseSprite::create(spotMode_ ? "game/treat/spot/small01.png" : "game/treat/bug/bugSmall.png",
                                getModel());
  if (!mark_) return;
  mark_->setBoneName(bone);
  mark_->rotateWithBone(true);
  mark_->update(0);
  getModel()->addChild(mark_, kMarkZOrder);
  getRoom()->getRoomNode()->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                 engine::CallFunc::create([this] { initBugSkeleton(); })));
}

void P029::initBugSkeleton() {
  if (spotMode_ || !mark_) return;
  engine::Size size = mark_->getContentSize();
  // Around the mark's centre, so the three can be told apart.
  const engine::Vec2 offsets[] = {{-14, 6}, {14, 10}, {0, -12}};
  for (int n = 0; n < 3; ++n) {
    std::string file = "game/skeleton/bug/bug" + std::to_string(n + 1);
    QVSkeletonAnimation* insect = QVSkeletonAnimation::createWithFile(file + ".json", file + ".atlas", 1.0f);
    if (!insect) continue;
    // For a mark of 60 by 40 the first insect stands at (16, 26): the centre (30, 20) plus (-14,
    // 6).
    insect->setPosition(engine::Vec2{size.width / 2, size.height / 2} + offsets[n]);
    insect->playAnimation("idle", true);
    mark_->addChild(insect);
    insectSkeletons_[static_cast<std::size_t>(n)] = insect;
  }
}

void P029::showTip() {
  if (mark_) PBase::showTip(mark_->getPosition() + kTipOffset);
}

// --- The magnifier ---

engine::Vec2 P029::heldOffset() const { return kHeldOffset; }

// The icon is disabled while the close-up is open, so the room hands on no touch meanwhile.
void P029::onHeldMove(const ToolTouch& touch) {
  getIcon()->stopAllActions();  // the pick-up's pose stops at the first move
  PBase::onHeldMove(touch);
  engine::Node* lens = getToolLayout()->getSubNodeByKey("touchLayer");
  if (cured_ || !touching(lens, mark_)) return;
  getIcon()->setEnabled(false, true);
  hideTip();
  // The order matters: the first opening builds the close-up and with it the laser layer that
  // showLaserLayer glides in.
  showPopupDialog();
  showLaserLayer();
}


// --- The close-up ---

QVLayerJson* P029::closeup() const { return popup_ ? popup_->getLayout() : nullptr; }

void P029::showPopupDialog() {
  closeupOpen_ = true;
  getRoom()->setAllPlateEnable();
  // Built once. A close-up shut early and opened again goes on with the insects or spots that were
  // left.
  if (!popup_) initPopupDialog();
  if (popup_) popup_->open();
}

void P029::initPopupDialog() {
  popup_ = ToolPopup::create(getRoom(), spotMode_ ? kSpotCloseup : kInsectCloseup);
  if (!popup_) return;
  popup_->setOnClosed([this](ToolPopup*) { onPopupClosed(); });
  // initSpots has to run before initRender, which makes pictures of visible spots alone; the spot
  // left out at random gets none.
  if (spotMode_)
    initSpots();
  else
    initInsects();
  initLaserLayer();
  if (spotMode_) initRender();
}

// Two of the three spots, one left out at random.
void P029::initSpots() {
  std::vector<engine::Node*> spots;
  for (int n = 1; n <= kSpotCount; ++n) {
    if (engine::Node* spot = closeup()->getSubNodeByKey(QVUtils::stringAddInt("spot", n, 2))) {
      spot->setVisible(true);
      spots.push_back(spot);
    }
  }
  // The remainder keeps the index in range when the layout has fewer spots than kSpotCount: with
  // two found, a draw of 2 becomes 0.
  if (!spots.empty())
    spots[static_cast<std::size_t>(QVUtils::randomInt(kSpotCount)) % spots.size()]->setVisible(false);
}

void P029::initInsects() {
  QVLayerJson* layout = closeup();
  for (int i = 0; i < layout->getSubNodeCount(); ++i) {
    const char* key = layout->getSubKeyByIndex(i);
    auto* insect = dynamic_cast<QVSprite*>(layout->getSubNodeByIndex(i));
    if (!key || std::strncmp(key, "bug", 3) != 0 || !insect) continue;
    insect->setVisible(false);
    // The saved scale is the base for the shrinking in burnInsect. The saved position is the
    // insect's place, and onPlayBugMoveAround swaps these saved values.
    insect->saveCurrentScale();
    insect->saveCurrentPosition();
    int look = static_cast<int>(QVUtils::randomInt(3)) + 1;
    insect->loadSpriteTexture(QVUtils::stringAddInt("game/treat/bug/bug", look, 2) + ".png", false);
    insects_.push_back(insect);
  }
  shuffle(insects_);
  releaseInsects();
  auto* cycle = engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(kShuffleSeconds),
                               engine::CallFunc::create([this] { onPlayBugMoveAround(); })));
  cycle->setTag(kShuffleActionTag);
  runOnTool(cycle);
}

// The first insects, while the reserve lasts, come out and jitter; the others are hiding places.
void P029::releaseInsects() {
  for (QVSprite* insect : insects_) {
    // With eight insects and a reserve of three, the first three become live and the other five,
    // still invisible, go to the hiding places. Both lists point at sprites that also stay in
    // insects_.
    if (reserveLeft_ <= 0) {
      hidingPlaces_.push_back(insect);
      continue;
    }
    --reserveLeft_;
    insect->setVisible(true);
    onPlayBugAutoMove(insect);
    liveInsects_.push_back(insect);
  }
}

// Shakes the insect around its place, d = up to 4 units each way, a new d every cycle.
void P029::onPlayBugAutoMove(QVSprite* insect) {
  // Two draws from 0 to 4 are subtracted, so small steps come up more often than large ones. The
  // second move is the exact reverse of the first, so the insect does not drift however often the
  // callback starts a new round.
  auto wobble = [] { return static_cast<float>(QVUtils::randomInt(5) - QVUtils::randomInt(5)); };
  engine::Vec2 d{wobble(), wobble()};
  auto* jitter = engine::Sequence::create(
      engine::MoveBy::create(kJitterSeconds, d), engine::MoveBy::create(kJitterSeconds, engine::Vec2{} - d),
      engine::CallFunc::create([this, insect] { onPlayBugAutoMove(insect); }));
  jitter->setTag(kJitterActionTag);
  insect->runAction(jitter);
}

// One live insect runs to a hiding place; the place takes the insect's old place.
void P029::onPlayBugMoveAround() {
  std::erase_if(liveInsects_, [](QVSprite* insect) { return insect->getTag() == kBurntTag; });
  if (liveInsects_.empty()) {
    stopActionByTag(kShuffleActionTag);
    return;
  }
  if (hidingPlaces_.empty()) return;
  shuffle(liveInsects_);
  shuffle(hidingPlaces_);
  QVSprite* insect =
      liveInsects_[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(liveInsects_.size())))];
  QVSprite* place =
      hidingPlaces_[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(hidingPlaces_.size())))];
  // Saved places are used, not current ones, since an insect may be shaking or halfway through a
  // run. With the insect at (100, 50) and the place at (300, 80), the hidden place jumps to (100,
  // 50) at once, while the insect saves (300, 80) now and arrives half a second later. Swapping
  // keeps one sprite to each place.
  engine::Vec2 from = insect->getSavedPosition(), to = place->getSavedPosition();
  place->setPosition(from);
  place->setSavedPosition(from);
  insect->setSavedPosition(to);
  // The cycle fires every 0.2 seconds but a run lasts 0.5, so the chosen insect may still be
  // running. Its old run goes, or two moves would pull at it; MoveTo is absolute, so a shake cut
  // short leaves no error.
  insect->stopActionByTag(kShuffleActionTag);
  insect->stopActionByTag(kJitterActionTag);
  auto* run =
      engine::Sequence::create(engine::MoveTo::create(kRunSeconds, to),
                               engine::CallFunc::create([this, insect] { onPlayBugAutoMove(insect); }));
  run->setTag(kShuffleActionTag);
  insect->runAction(run);
}

// --- The laser ---

void P029::initLaserLayer() {
  laserLayer_ = closeup()->getSubLayerByKey("laserLayer");
  if (!laserLayer_) return;
  laserPoint_ = closeup()->getSubNodeByKey("touchLayer");
  beam_ = closeup()->getSubSpriteByKey("line");
  laserLayer_->saveCurrentPosition();
  laserLayer_->saveCurrentZOrder();
  // Parked 500 units below its saved place; showLaserLayer brings it back up.
  laserLayer_->setPosition(laserLayer_->getSavedPosition() - engine::Vec2{0, kLaserHiddenDrop});
  engine::Size size = laserLayer_->getContentSize();
  laserLayer_->setCustomizeTouchRect({-size.width, -size.height, 2 * size.width, 2 * size.height}, true);
  laserLayer_->setOnTouchAble(this, &P029::onLaserTouchAble);
  laserLayer_->setOnWillMoveTo(this, &P029::onLaserWillMoveTo);
  laserLayer_->setOnTouchEnded(this, &P029::onLaserTouchEnded);
  laserLayer_->moveAble = true;
  popup_->raiseAboveDialog("laserLayer");
  if (beam_) beam_->setVisible(false);
}

void P029::showLaserLayer() {
  if (!laserLayer_) return;
  // Stops a hiding glide that may still run after a quick reopening, so that only the rise moves
  // the layer.
  laserLayer_->stopAllActions();
  laserLayer_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::MoveTo::create(0.8f, laserLayer_->getSavedPosition())));
}

void P029::hideLaserLayer() {
  if (!laserLayer_) return;
  laserLayer_->stopAllActions();
  float drop = laserLayer_->getSavedPosition().y - 1000;
  laserLayer_->runAction(engine::MoveBy::create(1, engine::Vec2{0, drop}));
}

engine::Vec2 P029::laserPointInCloseup() const {
  if (!laserPoint_ || !closeup()) return {};
  engine::Vec2 point = laserPoint_->getPosition() + (spotMode_ ? engine::Vec2{} : kInsectPointOffset);
  // The point sits inside the moving laser layer, so its place goes through world space into the
  // close-up, where sparks and brush are children.
  return closeup()->convertToNodeSpace(laserPoint_->getParent()->convertToWorldSpace(point));
}

engine::Vec2 P029::laserTarget(const engine::Touch* touch) const {
  engine::Vec2 target = touchInParent(laserLayer_, touch);
  if (spotMode_) target.y = std::min(target.y, kSpotLaserTop);
  return target;
}

void P029::onLaserTouchAble(engine::Node*, void* data) {
  if (!laserLayer_->isEnabled()) return;
  auto* glide = engine::MoveTo::create(0.1f, laserTarget(static_cast<engine::Touch*>(data)));
  glide->setTag(kLaserMoveTag);
  laserLayer_->stopActionByTag(kLaserMoveTag);
  laserLayer_->runAction(glide);
  if (beam_) {
    beam_->setVisible(true);
    beam_->setOpacity(0);
    beam_->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f),
                                              engine::CallFunc::create([this] { playLaserParticle(); })));
  }
  if (!spotMode_) return;
  // Each touch starts with the smallest dot; from then on both callbacks run every frame until the
  // touch ends or the close-up closes. The resume at the end is there because callbacks of a
  // paused node would not run.
  dotScale_ = 1;
  schedule(kVisitKey, [this](float dt) { onVisitSpot(dt); });
  schedule(kDotKey, [this](float dt) { onChangeDotScale(dt); });
  resumeSchedulerAndActions();
}

void P029::playLaserParticle() {
  // The call can come from a callback 0.1 seconds after the touch, and the close-up may have
  // closed in between. A sound started then would come after onPopupClosed has done its stopping.
  if (!closeupOpen_) return;
  if (!laserParticle_) laserParticle_ = keptParticles("particles/laser.plist", closeup());
  if (laserParticle_) {
    laserParticle_->setPosition(laserPointInCloseup());
    laserParticle_->setVisible(true);
    laserParticle_->resetSystem();
  }
  // The old sound is stopped before its id is overwritten, or it could no longer be stopped. A
  // negative id is never used, as the flag stays false.
  stopLaserSound();
  int id = SoundConfig::sharedSoundConfig()->playEffect(kLaserSound, true);
  laserSoundId_ = static_cast<unsigned>(id);
  laserSoundPlaying_ = id >= 0;
}

void P029::stopLaserSound() {
  if (laserSoundPlaying_) QVUtils::stopEffect(laserSoundId_);
  laserSoundPlaying_ = false;
}

bool P029::onLaserWillMoveTo(engine::Node*, void* data) {
  if (!laserLayer_->isEnabled()) return false;
  laserLayer_->stopActionByTag(kLaserMoveTag);
  laserLayer_->setPosition(laserTarget(touchOfEvent(data)));
  if (laserParticle_) laserParticle_->setPosition(laserPointInCloseup());
  if (spotMode_) {
    smokeOverSpots();
    if (brush_) brush_->setPosition(laserPointInCloseup());
    // Any move shrinks the dot again, so a laser held still burns wider than one swept along.
    dotScale_ = 1;
  } else {
    // Insects are tested on moves alone; one that runs under a resting laser is not burnt until
    // the laser moves.
    burnInsectUnderLaser();
  }
  return false;
}

void P029::onLaserTouchEnded(engine::Node*, void*) {
  // When endCloseup has disabled the layer this returns early, and onPopupClosed does the stopping
  // instead.
  if (!laserLayer_->isEnabled()) return;
  stopLaserSound();
  if (beam_) beam_->runAction(engine::FadeOut::create(0.1f));
  if (laserParticle_) laserParticle_->stopSystem();
  if (!spotMode_) return;
  if (smokeParticle_) smokeParticle_->stopSystem();
  unschedule(kVisitKey);
  unschedule(kDotKey);
}

// --- Insects ---

// The first unburnt insect in sight whose place lies under the laser point; one per move.
void P029::burnInsectUnderLaser() {
  engine::Rect point = worldRect(laserPoint_);
  for (QVSprite* insect : insects_) {
    // insects_ also holds the hiding places, which the visibility test passes over. The tag test
    // is needed because a burnt insect stays visible until its shrinking ends.
    if (insect->getTag() == kBurntTag || !insect->isVisible()) continue;
    if (!point.containsPoint(worldPosition(insect))) continue;
    burnInsect(insect);
    return;
  }
}

void P029::burnInsect(QVSprite* insect) {
  insect->stopAllActions();
  insect->setTag(kBurntTag);
  float scale = insect->getSavedScale();
  // Hide comes before the check, which counts visible insects: the other way round the last one
  // would still count and the close-up would stay open.
  insect->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.05f, 1.5f * scale), engine::ScaleTo::create(0.1f, 0.1f * scale),
      engine::CallFunc::create([this, insect] { playKillBugParticle(insect); }), engine::Hide::create(),
      engine::CallFunc::create([this] { checkAllBugKilled(); })));
}

void P029::playKillBugParticle(QVSprite* insect) {
  stopLaserSound();
  playSound(kBurnSound);
  playSound("sfx_p29_" + std::to_string(QVUtils::randomInt(3) + 3));
  // The smoke goes on the parent, since the insect itself is hidden right after.
  addParticles("particles/smoke1.plist", insect->getParent(), insect->getPosition(), kParticleZOrder);
}

void P029::checkAllBugKilled() {
  bool anyLeft =
      std::any_of(insects_.begin(), insects_.end(), [](QVSprite* insect) { return insect->isVisible(); });
  if (anyLeft) {
    if (laserLayer_->isTouching()) playLaserParticle();  // the buzz again, while the laser is on
    return;
  }
  stopActionByTag(kShuffleActionTag);
  endCloseup();
}

// --- Spots ---

void P029::initRender() {
  for (int n = 1; n <= kSpotCount; ++n) {
    QVSprite* spot = closeup()->getSubSpriteByKey(QVUtils::stringAddInt("spot", n, 2));
    if (!spot || !spot->isVisible()) continue;
    engine::Size size = spot->getContentSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture) continue;
    picture->setPosition(spot->getPosition());
    picture->setUserData(spot);
    closeup()->addChild(picture, kSpotPictureZOrder);
    spotPictures_.push_back(picture);
    // Copied while the spot is still visible, then hidden: from here the picture stands for the
    // spot, and the laser erases its pixels.
    PictureEraser::drawInto(picture, spot);
    spot->setVisible(false);
  }
  brush_ = QVSprite::create("dotWhite.png");
  if (!brush_) return;
  brush_->setVisible(false);
  // Drawn with this blend the brush takes pixels away rather than adding white. It stays invisible
  // as a node; onVisitSpot hands it to the eraser.
  brush_->setBlendFunc(engine::BlendFunc::erase());
  closeup()->addChild(brush_);
}

void P029::smokeOverSpots() {
  engine::Rect point = worldRect(laserPoint_);
  for (engine::RenderTexture* picture : spotPictures_) {
    if (!PictureEraser::worldRect(picture).intersectsRect(point)) continue;
    if (!QVUtils::canClick("p29_smoke", 200)) continue;
    playSound(kBurnSound);
    playSmokeParticle();
  }
}

void P029::playSmokeParticle() {
  if (!smokeParticle_) smokeParticle_ = keptParticles("particles/smoke1.plist", closeup());
  if (!smokeParticle_) return;
  smokeParticle_->setPosition(laserPointInCloseup());
  smokeParticle_->resetSystem();
}

// Every frame while the laser is on: the dot burns into every spot it reaches.
void P029::onVisitSpot(float) {
  if (!brush_) return;
  brush_->setPosition(laserPointInCloseup());
  // A copy, because fadeOutSpot removes pictures from spotPictures_ during the loop and would
  // break its iterators.
  std::vector<engine::RenderTexture*> pictures = spotPictures_;
  for (engine::RenderTexture* picture : pictures) {
    if (PictureEraser::erase(picture, brush_, dotScale_) && jianceImage(picture)) fadeOutSpot(picture);
  }
}

// Takes 5 percent of the remaining way, so it slows down and does not pass the limit: with a limit
// of 3 it goes 1, 1.1, 1.195.
void P029::onChangeDotScale(float) { dotScale_ += (kMaxDotScale - dotScale_) * kDotGrowth; }

bool P029::jianceImage(engine::RenderTexture* texture) const { return PictureEraser::isClear(texture); }

// A clear spot leaves the list at once (so it is not tested again while it fades).
void P029::fadeOutSpot(engine::RenderTexture* picture) {
  std::erase(spotPictures_, picture);
  picture->runAction(
      engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create(),
                               engine::CallFunc::create([this, picture] { onRenderFadeOut(picture); })));
  // endCloseup waits 0.5 seconds before closing, longer than this 0.3 second fade, so the last
  // spot is seen to vanish.
  if (spotPictures_.empty()) endCloseup();
}

void P029::onRenderFadeOut(engine::RenderTexture* picture) {
  if (!QVUtils::canClick("p29_spotDone", 500)) return;
  playFinishOneTreatAni(picture);
  PeopleModel* model = getModel();
  if (!model) return;
  // The picture belongs to the close-up and the sparkle to the patient, so the place is converted
  // from world space to the model's.
  addParticles("particles/magic7.plist", model, model->convertToNodeSpace(worldPosition(picture)),
               kMagicZOrder);
}

// --- Closing and the cure ---

// The last insect or spot is gone: the laser goes away, the close-up closes, the cure follows.
void P029::endCloseup() {
  if (ending_ || !laserLayer_) return;
  // Set once and not cleared, so a second call cannot queue another cure. The layer disabled below
  // makes the laser handlers return at once from here on.
  ending_ = true;
  laserLayer_->setEnabled(false, true);
  getRoom()->getRoomNode()->runAction(engine::Sequence::create(engine::CallFunc::create([this] { hideLaserLayer(); }),
                                                 engine::DelayTime::create(0.5f),
                                                 engine::CallFunc::create([this] { onCloseButtonClick(); }),
                                                 engine::CallFunc::create([this] { finishCure(); })));
}

void P029::onCloseButtonClick() {
  if (popup_) popup_->close();
}

// Both the close button and the end of the task come here once the close-up begins to close.
void P029::onPopupClosed() {
  // Tells a pending playLaserParticle to do nothing. The finger may still be down, so all that a
  // touch's end would stop is stopped here too.
  closeupOpen_ = false;
  stopLaserSound();
  if (laserParticle_) laserParticle_->stopSystem();
  if (smokeParticle_) smokeParticle_->stopSystem();
  if (beam_) beam_->setVisible(false);
  unschedule(kVisitKey);
  unschedule(kDotKey);
  hideLaserLayer();
  // Undoes the disabling from onHeldMove half a second after the closing starts and sends the icon
  // back.
  callLater(0.5f, [this] {
    getIcon()->setEnabled(true, true);
    restoreToolStatus(getIcon());
  });
}

void P029::finishCure() {
  if (cured_) return;
  stopLaserSound();
  cured_ = true;
  playFinishAllTreatAni(mark_ ? mark_->getPosition() : engine::Vec2{});
  // Its position is read for the effect first; hiding it takes the small insects along, as they
  // are its children.
  if (mark_) mark_->setVisible(false);
  onCloseButtonClick();
}
