/*
 * Runs a search game inside a popup. Holding the tool's hot spot to the ear opens the close-up and
 * starts a repeating redraw of the darkness; dragging the light there compares its centre with
 * each hidden bacterium. A found one plays its animation, pops and leaves bacteria_, and the list
 * running empty closes the popup and reports the cure. The bacteria are placed once, in
 * initTool(), so closing early and reopening continues the same search. The redraw and the hints
 * are tagged actions, which lets them be stopped without touching other actions on the same node.
 */
#include "tools/own/P003.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVSprite.h"
#include "framework/QVTouchEvent.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P003, 3);

namespace {
constexpr int kEarZOrder = 6;
constexpr int kDarknessZOrder = 2;
constexpr int kLastTipZOrder = 100;
constexpr const char* kCloseUpFile = "game/json/p03_pop.json";
constexpr const char* kColours[] = {"bluebacteria", "greenbacteria", "orangebacteria", "redbacteria"};
const engine::Vec2 kLastTipOffset{55, 55};  // up and right of the bacterium, pointing at it

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// A pulse lasts twice the given seconds and ends at scale 1, so pulses(0.3f, 1.1f, 3) takes 1.8 s.
engine::FiniteTimeAction* pulses(float seconds, float scale, unsigned times) {
  return engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(seconds, scale),
                                                         engine::ScaleTo::create(seconds, 1.0f)),
                                times);
}
}  // namespace

// --- Building ---

// No ear bone, no mark: a mark off its bone would sit at the patient's origin and open the ear there.
void P003::initDisease() {
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  if (!skeleton || !skeleton->findBone("ear")) return;
  earMark_ = DiseaseSprite::create("game/treat/observe/ear.png", getModel());
  if (!earMark_) return;
  earMark_->setBoneName("ear");
  earMark_->rotateWithBone(true);
  earMark_->update(0);  // on the bone from the first frame
  getModel()->addChild(earMark_, kEarZOrder);
}

bool P003::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  beam_ = getIcon()->getChildByTag(kBeamTag);
  if (beam_) beam_->setVisible(false);
  popup_ = ToolPopup::create(room, kCloseUpFile);
  if (!popup_) return true;
  buildCloseUp();
  popup_->setOnClosed([this](ToolPopup*) { onCloseUpClosed(); });
  return true;
}

void P003::buildCloseUp() {
  // Set before the rest, because the light, the darkness and the hiding places are all found in
  // this layout or added to it.
  closeUp_ = popup_->getLayout();
  background_ = closeUp_->getSubSpriteByKey("blackBackGroud");
  light_ = closeUp_->getSubSpriteByKey("touch");
  setUpLight();
  // The background is seen only as part of the darkness texture; shown directly, it would cover
  // the hole the light cuts.
  if (background_) background_->setVisible(false);
  darkness_ = engine::RenderTexture::create(kDarknessWidth, kDarknessHeight);
  if (darkness_) {
    engine::Size size = closeUp_->getContentSize();
    darkness_->setPosition({size.width / 2, size.height / 2});
    closeUp_->addChild(darkness_, kDarknessZOrder);
  }
  placeBacteria();
  lastTip_ = QVSprite::create("game/ui/tip.png");
  if (lastTip_) {
    lastTip_->setRotation(-45);
    lastTip_->setVisible(false);
    closeUp_->addChild(lastTip_, kLastTipZOrder);
  }
}

void P003::setUpLight() {
  if (!light_) return;
  light_->setBlendFunc(engine::BlendFunc::erase());  // drawn into the darkness, it cuts a hole
  light_->setVisible(false);
  // drawIntoDarkness() leaves the light invisible after each redraw, so it has to accept touches
  // in that state.
  light_->setInvisibleTouchAble(true);
  light_->swallowTouches = true;
  light_->moveAble = true;
  light_->noClickMoveEffect();
  light_->setOnTouchAble(this, &P003::onLightTouchAble);
  light_->setOnWillMoveTo(nullptr, &P003::onLightWillMoveTo);
  light_->setOnMoving(nullptr, &P003::onLightMoving);
  light_->setOnTouchEnded(nullptr, &P003::onLightTouchEnded);
  popup_->raiseAboveDialog("touch");
}

// Four or five of the hiding places, drawn at random until distinct.
void P003::placeBacteria() {
  std::vector<engine::Node*> places;
  for (int i = 1; i <= kPlaceCount; ++i)
    if (engine::Node* place = closeUp_->getSubNodeByKey(QVUtils::stringAddInt("bacteria", i, 2)))
      places.push_back(place);
  // Four plus 0 or 1, capped by the places found. The cap lets the loop below end: with three
  // places it asks for three, since a fourth distinct one would never turn up.
  std::size_t wanted = std::min(places.size(), static_cast<std::size_t>(4 + QVUtils::randomInt(2)));
  std::vector<engine::Node*> chosen;
  while (chosen.size() < wanted) {
    long pick = QVUtils::randomInt(static_cast<long>(places.size()));
    engine::Node* place = places[static_cast<std::size_t>(pick)];
    if (std::find(chosen.begin(), chosen.end(), place) == chosen.end()) chosen.push_back(place);
  }
  for (engine::Node* place : chosen) hideBacterium(place);
}

void P003::hideBacterium(engine::Node* place) {
  std::string colour = kColours[QVUtils::randomInt(4)];
  std::string base = "game/skeleton/bacteria/" + colour;
  QVSkeletonAnimation* bacterium = QVSkeletonAnimation::createWithFile(base + ".json", base + ".atlas");
  if (!bacterium) return;
  // The key is needed to swap the bacterium in for its placeholder. Each failure returns before
  // the lists are filled, so they hold only bacteria that were really placed.
  const char* key = closeUp_->getSubKeyByNode(place);
  if (!key) return;
  if (!closeUp_->replaceSubNode(key, bacterium, true)) return;
  bacterium->setVisible(true);
  bacterium->setUserTag(kHidden);
  bacterium->playAnimation("aniIdle", true);
  bacterium->setOnSkeletonCompleted(this, &P003::onBacteriumCompleted);
  bacterium->setRotation(bacterium->getRotation() + 90);
  // bacteria_ holds a reference and shrinks as bacteria vanish; placed_ keeps plain pointers and
  // is not shortened.
  bacteria_.emplace_back(bacterium);
  placed_.push_back(bacterium);
}

std::vector<QVSkeletonAnimation*> P003::getBacteria() const {
  std::vector<QVSkeletonAnimation*> list;
  for (const auto& bacterium : bacteria_) list.push_back(bacterium.get());
  return list;
}

// --- The light on the plate and at the ear ---

void P003::showPickUpTip() {
  if (earMark_) showTip(earMark_->getPosition() + kTipOffset);
}

void P003::onPickedUp() {
  playSound("sfx_p03_4");
  if (beam_) beam_->setVisible(true);
}

void P003::onHeldMove(const ToolTouch& touch) {
  PBase::onHeldMove(touch);  // where the finger is now is where the light looks
  // After completion the ear no longer opens the close-up, though the tool can still be dragged.
  if (getIsCompleted() || !touching(getHotSpot(), earMark_)) return;
  showDialog();
  hideTip();
  // The icon stays disabled while the close-up is open; onCloseUpClosed() enables it again.
  getIcon()->setEnabled(false, true);
}


void P003::onToolRestored(engine::Node*) {
  if (beam_) beam_->setVisible(false);
}

// --- The close-up ---

void P003::showDialog() {
  if (!popup_ || popup_->isOpen()) return;
  popup_->open();
  // Clears a redraw left from an earlier opening, so no more than one loop runs.
  closeUp_->stopActionByTag(kRedrawTag);
  auto* redraw = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kRedrawInterval), engine::CallFunc::create([this] { initRender(); })));
  redraw->setTag(kRedrawTag);
  closeUp_->runAction(redraw);
  initRender();  // dark from the first frame
  playLightTipAni();
}

void P003::closeDialog() {
  if (popup_) popup_->close();
}

// Every close, by the close button or at the end; the bacteria not yet found stay for next time.
void P003::onCloseUpClosed() {
  closeUp_->stopActionByTag(kRedrawTag);
  QVLayer* icon = getIcon();
  // The icon is put back at once rather than gliding, then grows from half size over 0.5 s and
  // takes touches only when that ends.
  restoreToolStatus(icon, 0);
  icon->setScale(0.5f);
  icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f),
                                           QVActionSetEnabled::create(true, true)));
  stopLightTipAni();
  stopLastWormTipAni();
}

void P003::initRender() {
  if (!darkness_) return;
  // Starts from a fully transparent texture, so the hole of the previous frame is gone. The
  // background must come before the light, which can only erase what is already drawn.
  darkness_->beginWithClear(0, 0, 0, 0);
  drawIntoDarkness(background_);
  drawIntoDarkness(light_);
  darkness_->end();
}

// Nodes draw into the texture by their own transform: the close-up's space, shifted by the margin
// of the texture around the close-up.
void P003::drawIntoDarkness(engine::Node* node) {
  if (!node) return;
  engine::Size size = closeUp_->getContentSize();
  // For a close-up of 1024 by 768 the margin is (169.5, 0), so a node at (500, 300) is drawn at
  // (669.5, 300) and lands over its true place.
  engine::Vec2 margin{(kDarknessWidth - size.width) / 2, (kDarknessHeight - size.height) / 2};
  engine::Vec2 position = node->getPosition();
  node->setPosition(position + margin);
  // The node is made visible just for the draw and then hidden, so it does not also appear in the
  // close-up by itself. Its position is put back because dragging and the distance checks use it.
  node->setVisible(true);
  darkness_->drawNode(node);
  node->setVisible(false);
  node->setPosition(position);
}

float P003::lightReach() const {
  if (!background_ || !light_) return 0;
  float backgroundWidth = background_->getContentSize().width * background_->getScaleX();
  float lightWidth = light_->getContentSize().width * light_->getScaleX();
  // Half the difference of the scaled widths, which keeps the light's edge inside a round
  // background: widths of 700 and 200 give a reach of 250.
  return (backgroundWidth - lightWidth) * 0.5f;
}

// --- The light in the close-up ---

void P003::onLightTouchAble(engine::Node*, void*) {
  // Also ends the shrink from an earlier release, which would work against the growth to 1.05.
  light_->stopAllActions();
  stopLightTipAni();
  light_->runAction(engine::ScaleTo::create(0.1f, 1.05f));
  // The last-bacterium hint is brought up when the light is touched and taken away on release.
  playLastWormTipAni();
}

// The light's centre stays within lightReach() of the background's centre; beyond, it slides along
// the edge.
bool P003::onLightWillMoveTo(engine::Node*, void* data) {
  if (!background_) return true;
  auto* event = static_cast<QVTouchEvent*>(data);
  engine::Vec2 centre = background_->getPosition();
  float reach = lightReach();
  if ((event->position - centre).length() <= reach) return true;
  float angle = QVUtils::twoPointRadianNormal(event->position, centre);
  // With a reach of 250, a finger 400 straight to the right of the centre leaves the light 250 to
  // the right. Returning false keeps the default move from overriding this position.
  light_->setPosition(centre + engine::Vec2{reach * std::cos(angle), reach * std::sin(angle)});
  return false;
}

// At most one bacterium is found per move, the first in placing order.
void P003::onLightMoving(engine::Node*, void*) {
  // A quarter of the light's current width, scale included: a light 200 wide held at scale 1.05
  // finds bacteria less than 52.5 from its centre, well inside the lit circle.
  float near = light_->boundingBox().size.width / 4;
  for (const auto& bacterium : bacteria_) {
    if (bacterium->getUserTag() != kHidden) continue;
    if ((bacterium->getPosition() - light_->getPosition()).length() >= near) continue;
    SoundConfig::sharedSoundConfig()->playEffectRandom("sfx_p03_b");
    bacterium->playAnimation("aniFind", false);
    // The new tag keeps later moves from finding it again, but it stays in bacteria_ until its pop
    // has ended.
    bacterium->setUserTag(kFound);
    stopLastWormTipAni();
    return;
  }
}

void P003::onLightTouchEnded(engine::Node*, void*) {
  light_->stopAllActions();
  light_->runAction(engine::ScaleTo::create(0.1f, 1.0f));
  // The hint waits 3 s before its first pulse, so the return to scale 1 is finished by then.
  playLightTipAni();
  stopLastWormTipAni();
}

void P003::onBacteriumCompleted(QVSkeletonAnimation* bacterium, int track) {
  // The looping idle animation can complete too, so both the state and the animation's name must
  // match before the pop starts.
  if (bacterium->getUserTag() != kFound || bacterium->getAnimationName(track) != "aniFind") return;
  popBacterium(bacterium);
}

void P003::popBacterium(QVSkeletonAnimation* bacterium) {
  bacterium->stopAllActions();
  // The pop takes 1.1 s in all, and checkFinish() runs only after the bacterium is hidden.
  bacterium->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.4f, 0),
      engine::Hide::create(), engine::CallFuncN::create([this](engine::Node* node) { checkFinish(node); })));
}

void P003::checkFinish(engine::Node* node) {
  // Matched by pointer; a node no longer in the list is ignored, so it cannot be counted twice.
  auto found = std::find_if(bacteria_.begin(), bacteria_.end(),
                            [node](const auto& bacterium) { return bacterium.get() == node; });
  if (found == bacteria_.end()) return;
  (*found)->setUserTag(kGone);
  bacteria_.erase(found);
  // Called after the erase so that the hint sees the new count: it appears when one is left and
  // goes at zero.
  playLastWormTipAni();
  // finishing_ is set once and not cleared, so the closing sequence cannot be started a second
  // time.
  if (!bacteria_.empty() || finishing_ || !earMark_) return;
  finishing_ = true;
  // Runs on the ear mark, outside the close-up that it closes. The popup shuts after 0.2 s and the
  // cure follows 1 s later, which leaves time for the icon's 0.5 s growth.
  earMark_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { closeDialog(); }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { finishCure(); })));
}

void P003::finishCure() { playFinishAllTreatAni(earMark_ ? earMark_->getPosition() : engine::Vec2{}); }

// --- Hints ---

void P003::playLightTipAni() {
  if (!light_) return;
  // Replaces a running hint, since two loops would both change the scale. Each round is a 3 s wait
  // and 1.8 s of pulses.
  light_->stopActionByTag(kLightTipTag);
  auto* hint = engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(3), pulses(0.3f, 1.1f, 3)));
  hint->setTag(kLightTipTag);
  light_->runAction(hint);
}

void P003::stopLightTipAni() {
  if (light_) light_->stopActionByTag(kLightTipTag);
}

// Only with exactly one bacterium left; otherwise the hint goes.
void P003::playLastWormTipAni() {
  if (!lastTip_) return;
  if (bacteria_.size() != 1) {
    stopLastWormTipAni();
    return;
  }
  // An earlier hint may have been cut off in mid-pulse, so the scale is reset before the new loop.
  // A round is 1.2 s of pulses, then 3 s hidden.
  lastTip_->stopAllActions();
  lastTip_->setScale(1);
  lastTip_->setPosition(bacteria_.front()->getPosition() + kLastTipOffset);
  lastTip_->setVisible(true);
  auto* hint = engine::RepeatForever::create(engine::Sequence::create(
      engine::Show::create(), pulses(0.2f, 1.05f, 3), engine::Hide::create(), engine::DelayTime::create(3)));
  hint->setTag(kLastTipTag);
  lastTip_->runAction(hint);
}

void P003::stopLastWormTipAni() {
  if (!lastTip_) return;
  lastTip_->stopAllActions();
  lastTip_->setVisible(false);
  lastTip_->setScale(1);
}
