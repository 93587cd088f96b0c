/*
 * Lets the player search a patient with an x-ray window and then wash away the foods in a close-up
 * with a water gun. Picking the tool up starts the x-ray; held moves test the window against the
 * hidden object, and a hit leads through findObject() to the close-up. There a repeating action on
 * the gun runs the hit test, which wears the foods down until foods_ is empty and the cure is
 * reported. The popup is built during initTool() because its layout also supplies the x-ray layer.
 * Closing early and finishing share one way out, lowerGunAndRestore().
 */
#include "tools/own/P021.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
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
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P021, 21);

namespace {
// These orders apply under different parents: the mark sits in the patient model, the wave in the
// icon, the overlays beside their foods and the finishing particles in the close-up's "back", so
// the two tens don't compete.
constexpr int kBodyMarkZOrder = 6;
constexpr int kWaveZOrder = 10;
constexpr int kOverlayZOrder = 4;
constexpr int kFinishZOrder = 10;
constexpr engine::Vec2 kDigestiveOffset{2, -83};  // of the x-ray layer's centre from the skeleton
constexpr float kJetRotation = 32.4f;
constexpr float kGunDrop = 350;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// For example, kind 2 at stage 1 gives game/treat/food/food02_1.png, which is 28 characters and
// fits the buffer; snprintf would cut a longer name short.
std::string foodPicture(int kind, int stage) {
  char name[48];
  std::snprintf(name, sizeof name, "game/treat/food/food%02d_%d.png", kind, stage);
  return name;
}

// Returns null without a parent or when the system can't be created, so callers test the result
// before use. Emission is stopped at once and waits for resetSystem().
engine::ParticleSystem* stoppedParticles(const char* file, engine::Node* parent, engine::Vec2 at, int z) {
  engine::ParticleSystem* particles = parent ? engine::ParticleSystem::create(file) : nullptr;
  if (!particles) return nullptr;
  particles->setPosition(at);
  parent->addChild(particles, z);
  particles->stopSystem();
  return particles;
}

// One beat takes 0.4 s, half out and half back, and ends at scale 1, so three beats last 1.2 s.
void pulse(engine::Node* node, float scale, unsigned times) {
  auto* once =
      engine::Sequence::create(engine::ScaleTo::create(0.2f, scale), engine::ScaleTo::create(0.2f, 1));
  node->runAction(engine::Repeat::create(once, times));
}
}  // namespace

// --- Building ---

void P021::initDisease() {
  bodyMark_ = DiseaseSprite::create("game/treat/bigSwallow/bigSwallow01.png", getModel());
  if (!bodyMark_) return;
  // The mark starts invisible but still has a place on the body: finishOneCure() plays the closing
  // animation at its position.
  bodyMark_->setOpacity2(0);
  bodyMark_->setBoneName("body");
  bodyMark_->rotateWithBone(true);
  bodyMark_->update(0);  // on the bone from the first frame
  QVUtils::setNodeAnchorPoint(bodyMark_, {0.5f, 0});
  getModel()->addChild(bodyMark_, kBodyMarkZOrder);
}

bool P021::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  QVLayer* icon = getIcon();
  waveParticle_ =
      stoppedParticles("particles/wave.plist", icon, {0, icon->getContentSize().height + 10}, kWaveZOrder);
  if (waveParticle_) waveParticle_->setPositionType(engine::ParticleSystem::PositionType::Relative);
  initMagnifier();
  return true;
}

// showMagnifier() calls this again if popup_ is still null. The order matters: popup_ and back_
// must be set before the helpers below read them, and the arrow is made only when there is a
// "back" to hold it.
void P021::initMagnifier() {
  popup_ = ToolPopup::create(getRoom(), kPopFile);
  if (!popup_) return;
  QVLayerJson* layout = popup_->getLayout();
  layout->setSubNodeOnClick(ToolPopup::kCloseKey, this, &P021::onCloseButtonClick, -1,
                            ToolPopup::kButtonTouchPriority, true);
  back_ = layout->getSubNodeByKey("back");
  initWaterGun();
  foodArrow_ = back_ ? makeTipArrow() : nullptr;
  if (foodArrow_) back_->addChild(foodArrow_, kTipZOrder);
  initVisceralLayer();
  initPop();
}

void P021::initWaterGun() {
  waterGun_ = popup_->getLayout()->getSubSpriteByKey("shot");
  judge_ = popup_->getLayout()->getSubNodeByKey("judge");
  if (!waterGun_) return;
  // The layout position is kept as the gun's rest position: showMagnifier() aims 50 above it each
  // time, however far the gun was dragged or lowered since.
  waterGun_->saveCurrentPosition();
  waterGun_->setVisible(false);
  waterGun_->moveAble = true;
  waterGun_->moveEffect = false;
  waterGun_->setOnTouchAble(this, &P021::onWaterGunTouchAble);
  waterGun_->setOnWillMoveTo(nullptr, &P021::onWaterGunWillMoveTo);
  waterGun_->setOnTouchEnded(nullptr, &P021::onWaterGunTouchEnded);
  popup_->raiseAboveDialog("shot");
  waterGun_->setNewTouchPriority(kGunTouchPriority);
  engine::Size size = waterGun_->getContentSize();
  jetParticle_ =
      stoppedParticles("particles/watershot.plist", waterGun_, {size.width / 2, size.height}, -10);
  if (jetParticle_) jetParticle_->setRotation(kJetRotation);
}

// The digestive tract goes onto the patient's belly; one of its objects, at random, is swallowed.
void P021::initVisceralLayer() {
  PeopleModel* patient = getModel();
  QVSkeletonAnimation* skeleton = patient ? patient->getSkeleton() : nullptr;
  engine::Vec2 root = skeleton ? skeleton->getPosition() : engine::Vec2{};
  QVLayer* digestive = popup_->getLayout()->getSubLayerByKey("digestive");
  // If the layer can't be attached or holds no objects, hiddenFood_ stays null and
  // windowOverObject() reports no find.
  if (!xray_.attach(digestive, patient, root + kDigestiveOffset, kMaskTag, kBaseTag)) return;
  std::vector<QVSprite*> objects = hideObjects();
  if (objects.empty()) return;
  hiddenFood_ = objects[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(objects.size())))];
  // An object tagged 103 has its highlight at tag 203. The cast gives null when there is no such
  // sprite, and findObject() then waits without the blink.
  foodHighlight_ =
      dynamic_cast<QVSprite*>(digestive->getChildByTag(hiddenFood_->getTag() + kHighlightOffset));
  xray_.setParts({hiddenFood_});
}

// The objects of the x-ray layer, hidden and blended as parts: whichever is swallowed is drawn in.
std::vector<QVSprite*> P021::hideObjects() {
  std::vector<QVSprite*> objects;
  for (int tag = kFirstObjectTag; tag <= kLastObjectTag; ++tag) {
    auto* object = dynamic_cast<QVSprite*>(xray_.getLayer()->getChildByTag(tag));
    // Missing tags are skipped, so the list may hold fewer than five objects and an index in it
    // doesn't map to a tag.
    if (!object) continue;
    XrayWindow::blendAsPart(object);
    object->setVisible(false);
    objects.push_back(object);
  }
  return objects;
}

// Four of the six food places, at random, get a food of a random kind.
void P021::initPop() {
  std::vector<QVSprite*> slots;
  for (int i = 1; i <= kFoodSlots; ++i) {
    QVSprite* slot = popup_->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("food", i, 2));
    if (!slot) continue;
    slot->loadSpriteTextureAddSuffix("_", "1", false);
    slot->setVisible(false);
    slots.push_back(slot);
  }
  // Shuffles from the back: with six slots, i runs from 6 down to 2 and slot i - 1 swaps with one
  // of the first i, itself included. The first four are then used, or all of them if fewer were
  // found.
  for (std::size_t i = slots.size(); i > 1; --i)
    std::swap(slots[i - 1], slots[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(i)))]);
  for (std::size_t i = 0; i < slots.size() && i < static_cast<std::size_t>(kFoodsUsed); ++i)
    placeFood(slots[i]);
}

// The food shows stage 1 while its overlay already carries stage 2. The food's rotation is set
// before the overlay copies it, so the two pictures line up while the food fades.
void P021::placeFood(QVSprite* sprite) {
  int kind = static_cast<int>(QVUtils::randomInt(3)) + 1;
  sprite->setRotation(static_cast<float>(QVUtils::randomInt(360)));
  sprite->loadSpriteTexture(foodPicture(kind, 1), false);
  sprite->setVisible(true);
  QVSprite* overlay = QVSprite::create(foodPicture(kind, 2));
  overlay->setPosition(sprite->getPosition());
  overlay->setRotation(sprite->getRotation());
  sprite->getParent()->addChild(overlay, kOverlayZOrder);
  engine::Size size = sprite->getContentSize();
  char particles[32];
  std::snprintf(particles, sizeof particles, "particles/food%d.plist", kind);
  // The bubbles are hidden rather than stopped, so shotFoodCheck() and stopFiring() only switch
  // their visibility; dissolve() is what stops them.
  if (auto* bubbles = engine::ParticleSystem::create(particles)) {
    bubbles->setPosition({size.width / 2, size.height / 2});
    sprite->addChild(bubbles, 10, kFoodParticlesTag);
    bubbles->setVisible(false);
  }
  foods_.push_back({engine::RefPtr<QVSprite>(sprite), engine::RefPtr<QVSprite>(overlay)});
}

// --- Searching with the x-ray ---

void P021::onPickedUp() {
  // What starts here ends in two steps: onLetGo() hides the picture and stops the wave and the
  // sound, and onToolRestored() ends the x-ray and its following.
  xray_.showPicture(true);
  getRoom()->setAllPlateDisable();
  if (waveParticle_) waveParticle_->resetSystem();
  xray_.follow(getIcon(), windowOffset());
  xray_.start(getRoom()->getLayout(), kRenderActionTag);
  scanSound_.start("sfx_p21_4");
}

// The object is found when it lies in the small square at the window's centre.
bool P021::windowOverObject() const {
  // hiddenFood_ is null after the cure, so a later search finds nothing.
  if (!hiddenFood_ || !xray_.getMask()) return false;
  engine::Rect window = worldRect(xray_.getMask());
  engine::Vec2 centre{window.midX(), window.midY()};
  // Half of kFoundSquare is 15, so an object 14 to the right of the centre and 10 above it is
  // found, while one 16 to the right isn't. Only the object's position counts, not its size.
  engine::Rect square{centre - engine::Vec2{kFoundSquare / 2, kFoundSquare / 2},
                      {kFoundSquare, kFoundSquare}};
  return square.containsPoint(worldPosition(hiddenFood_));
}

engine::Node* P021::tipTarget() { return hiddenFood_; }

void P021::onHeldMove(const ToolTouch& touch) {
  // A move that finds the object isn't passed to the base class, which leaves the icon to
  // findObject().
  if (windowOverObject()) findObject();
  else PBase::onHeldMove(touch);
}

// The window settles on the object, its highlight blinks and the close-up opens.
void P021::findObject() {
  engine::Node* mask = xray_.getMask();
  // The shift is measured in world space before anything moves. With the mask at (300, 400) and
  // the object at (310, 395) it is (10, -5), and the icon glides by the same amount, converted
  // into its parent's space.
  engine::Vec2 shift = worldPosition(hiddenFood_) - worldPosition(mask);
  // Following has to end first, or the icon would go on placing the mask while the mask's own move
  // runs.
  xray_.stopFollowing();
  mask->runAction(engine::MoveTo::create(0.2f, hiddenFood_->getPosition()));
  QVLayer* icon = getIcon();
  icon->setEnabled(false, true);
  icon->stopAllActions();
  engine::Vec2 iconTarget = icon->getParent()->convertToNodeSpace(worldPosition(icon) + shift);
  icon->runAction(engine::MoveTo::create(0.2f, iconTarget));  // the window with the mask
  if (foodHighlight_) {
    foodHighlight_->setVisible(true);
    foodHighlight_->runAction(
        engine::Sequence::create(engine::Blink::create(1, 5), engine::Hide::create(),
                                 engine::CallFunc::create([this] { showMagnifier(); })));
  } else {
    // Without a highlight the same 1 s passes, so the close-up opens equally late either way.
    callLater(1, [this] { showMagnifier(); });
  }
  playSound("sfx_p21_1");
  scanSound_.stop();
}

void P021::onLetGo() {
  xray_.showPicture(false);
  if (waveParticle_) waveParticle_->stopSystem();
  scanSound_.stop();
}

void P021::onToolRestored(engine::Node* node) {
  // The x-ray keeps running until the icon itself is restored; any other node leaves it as it is.
  if (node != getIcon()) return;
  xray_.stop();
  xray_.stopFollowing();
}

// --- The close-up ---

void P021::showMagnifier() {
  if (!popup_) initMagnifier();
  if (!popup_) return;
  popup_->open();
  if (waterGun_) {
    // Leftover moves are cleared before the new ones start. startIdleHint() comes last because
    // this call would remove its action too.
    waterGun_->stopAllActions();
    // If no food was placed, the gun still rises but stays disabled.
    waterGun_->setEnabled(!foods_.empty(), false);
    waterGun_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::Show::create(),
        engine::MoveTo::create(0.3f, waterGun_->getSavedPosition() + engine::Vec2{0, 50})));
  }
  startIdleHint();
}

void P021::closeMagnifier() {
  if (popup_) popup_->close(false);
}

// Counting starts at once: the first pulse comes 2 s from now, then one every 3 s.
void P021::startIdleHint() {
  tipSeconds_ = 0;
  if (!waterGun_) return;
  // Removing the old counter by its tag keeps a single one running; two would count twice as fast.
  waterGun_->stopActionByTag(kIdleHintActionTag);
  auto* count = engine::Sequence::create(engine::CallFunc::create([this] { waterGunTipTimeCount(); }),
                                         engine::DelayTime::create(1));
  engine::Action* hint = engine::RepeatForever::create(count);
  hint->setTag(kIdleHintActionTag);
  waterGun_->runAction(hint);
}

void P021::waterGunTipTimeCount() {
  // Called once a second: at 0 s and 1 s the counter rises to 1 and 2, at 2 s the gun pulses and
  // the counter returns to 0, so the next pulse comes at 5 s. A pulse lasts 1.2 s and is over by
  // then.
  if (tipSeconds_ < 2) {
    ++tipSeconds_;
    return;
  }
  tipSeconds_ = 0;
  pulse(waterGun_, 1.05f, 3);
}

void P021::showFoodTip() {
  if (foods_.empty() || !foodArrow_) return;
  const Food& food = foods_[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(foods_.size())))];
  // An earlier tip may still be running: its final Hide would take the arrow away too soon, and a
  // pulse broken off would leave the wrong scale.
  foodArrow_->stopAllActions();
  foodArrow_->setScale(1);
  foodArrow_->setPosition(inBack(worldPosition(food.sprite.get())) + kTipOffset);
  foodArrow_->setVisible(true);
  auto* once =
      engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1));
  foodArrow_->runAction(engine::Sequence::create(engine::Repeat::create(once, 3), engine::Hide::create()));
}

void P021::onWaterGunTouchAble(engine::Node* node, void* data) {
  showFoodTip();
  if (jetParticle_) jetParticle_->resetSystem();
  tipSeconds_ = 0;
  node->setScale(1);
  // This drops the idle hint, a running pulse and the gun's rise, and the scale is reset because a
  // pulse cut short would leave the gun enlarged. The hint comes back in onWaterGunTouchEnded().
  node->stopAllActions();
  engine::Vec2 point = touchInParent(node, static_cast<engine::Touch*>(data));
  // A press above the ceiling gets no glide, not even sideways: the gun fires from where it is
  // until the finger moves.
  if (point.y <= kGunCeiling) {
    engine::Action* approach = node->runAction(engine::MoveTo::create(0.2f, point));
    approach->setTag(kGunApproachActionTag);
  }
  // The hit test repeats as an action of the gun, so stopping all the gun's actions also ends the
  // test.
  auto* check = engine::Sequence::create(engine::CallFunc::create([this] { shotFoodCheck(); }),
                                         engine::DelayTime::create(XrayWindow::kFrameSeconds));
  engine::Action* firing = engine::RepeatForever::create(check);
  firing->setTag(kFiringActionTag);
  node->runAction(firing);
  jetSound_.start("sfx_p21_2");
}

// Sideways always; up and down only below the ceiling.
bool P021::onWaterGunWillMoveTo(engine::Node* node, void* data) {
  // Returns false on every path, since the gun is placed right here. A touch at (400, 600) sets x
  // to 400 and keeps y, because 600 is above the ceiling of 520.
  auto* gun = dynamic_cast<QVSprite*>(node);
  if (!gun || !gun->isEnabled()) return false;
  engine::Vec2 point = touchInParent(gun, touchOfEvent(data));
  gun->stopActionByTag(kGunApproachActionTag);  // the finger leads from now on
  gun->setPositionX(point.x);
  if (point.y <= kGunCeiling) gun->setPositionY(point.y);
  return false;
}

void P021::onWaterGunTouchEnded(engine::Node*, void*) {
  stopFiring();
  // The gun is disabled once the last food is gone, so a touch that ends after that starts no
  // hint.
  if (waterGun_ && waterGun_->isEnabled()) startIdleHint();
}

// Shared by the end of a touch, the close button and the cure. It hides bubbles only on foods
// still in foods_, so a dissolving food keeps its last ones.
void P021::stopFiring() {
  if (waterGun_) waterGun_->stopActionByTag(kFiringActionTag);
  if (jetParticle_) jetParticle_->stopSystem();
  if (foodArrow_) foodArrow_->setVisible(false);
  jetSound_.stop();
  for (Food& food : foods_)
    if (engine::Node* bubbles = food.sprite->getChildByTag(kFoodParticlesTag)) bubbles->setVisible(false);
}

// --- The jet ---

void P021::shotFoodCheck() {
  // Every food under the jet is hit in the same pass, so neighbours wear down together. The size
  // is read anew each round because hitFood() may erase an entry.
  for (std::size_t i = 0; i < foods_.size();) {
    engine::Node* bubbles = foods_[i].sprite->getChildByTag(kFoodParticlesTag);
    if (!touching(judge_, foods_[i].sprite.get())) {
      if (bubbles) bubbles->setVisible(false);
      ++i;
      continue;
    }
    std::int64_t now = QVUtils::millisecond();
    // One timestamp serves all foods, so two under the jet don't double the sound: after a sound
    // at 0 ms, a hit at 400 is silent and one at 800 sounds.
    if (now - lastHitSound_ >= kHitSoundMs) {
      playSound("sfx_p21_3");
      lastHitSound_ = now;
    }
    if (bubbles) bubbles->setVisible(true);
    std::size_t before = foods_.size();
    hitFood(i);
    if (foods_.size() == before) ++i;  // a dissolved food left its place to the next one
  }
}

void P021::hitFood(std::size_t index) {
  // This reference ends with the erase in dissolve(), so nothing may use it after that call.
  Food& food = foods_[index];
  // Strength doubles as opacity. From 255 it takes 75 hits of 3 to reach 30; the 76th finds it
  // spent and changes the stage, so a food needs 3 x 76 = 228 hits in all.
  if (food.strength > kSpentStrength) {
    food.strength -= kHitStep;
    food.sprite->setOpacity(static_cast<std::uint8_t>(food.strength));
    return;
  }
  food.strength = kFullStrength;
  if (food.stage < kLastStage)
    nextStage(food);
  else
    dissolve(index);
}

void P021::nextStage(Food& food) {
  ++food.stage;
  // The food takes over the picture its overlay was showing, at full opacity, and the overlay
  // moves one ahead. At stage 3 there is no further picture, so the overlay is hidden.
  food.sprite->loadSpriteTextureAddSuffix("_", std::to_string(food.stage).c_str(), false);
  food.sprite->setOpacity(kFullStrength);
  if (food.stage == 2)
    food.overlay->loadSpriteTextureAddSuffix("_", "3", false);
  else
    food.overlay->setVisible(false);
}

void P021::dissolve(std::size_t index) {
  // The copy holds its own references, so both sprites can still be used once the entry is erased.
  // Erasing comes early because the empty test and stopFiring() work on what is left.
  Food food = foods_[index];
  foods_.erase(foods_.begin() + static_cast<std::ptrdiff_t>(index));
  // The sprite's opacity is still 30 from the last hit, so the fade runs from there.
  food.sprite->runAction(engine::FadeTo::create(0.5f, 0));
  food.overlay->setVisible(false);
  if (auto* bubbles = dynamic_cast<engine::ParticleSystem*>(food.sprite->getChildByTag(kFoodParticlesTag)))
    bubbles->stopSystem();
  showFoodFinishParticle(worldPosition(food.sprite.get()));
  if (!foods_.empty()) return;
  finishOneCure();
  waterGun_->setEnabled(false, false);
}

void P021::showFoodFinishParticle(engine::Vec2 world) {
  addParticles("particles/magic6.plist", back_, inBack(world), kFinishZOrder);
}

// --- Leaving the close-up ---

void P021::lowerGunAndRestore() {
  if (waterGun_) {
    // This also removes the idle hint and the hit test. The drop is relative to wherever the gun
    // was left; the next opening moves it to a fixed place again.
    waterGun_->stopAllActions();
    waterGun_->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Vec2{0, -kGunDrop}),
                                                  engine::Hide::create()));
  }
  // Counted from this call, the gun is down at 0.2 s, when the close-up is told to close, and the
  // tool is sent home at 0.7 s.
  callLater(0.7f, [this] { restoreTool(); });
  if (waveParticle_) waveParticle_->stopSystem();
  xray_.showPicture(false);
  callLater(0.2f, [this] { closeMagnifier(); });
}

void P021::finishOneCure() {
  stopFiring();
  lowerGunAndRestore();
  playFinishAllTreatAni(bodyMark_ ? bodyMark_->getPosition() : engine::Vec2{});
  // tipTarget() returns this pointer too, so it has no target after the cure.
  hiddenFood_ = nullptr;  // nothing left to find
  xray_.setParts({});
}

// The foods keep their strength and stage, and the object stays, for the next search.
void P021::onCloseButtonClick(engine::Node*, void*) {
  // The popup stays open for 0.2 s after a click, so isOpen() alone would let a quick second click
  // lower the gun and set the timers again; canClick() holds it back.
  if (!popup_ || !popup_->isOpen() || !QVUtils::canClick(500)) return;
  stopFiring();
  getRoom()->setAllPlateDisable();
  lowerGunAndRestore();
}

void P021::restoreTool() { restoreToolStatus(getIcon()); }

// Without a "back" node the world position comes back unchanged.
engine::Vec2 P021::inBack(engine::Vec2 world) const {
  return back_ ? back_->convertToNodeSpace(world) : world;
}
