/*
 * Pulls lodged objects out of the patient one at a time and drops them into a tray. Subclasses set
 * up with initPicking and lodge; from then on the moves of the finger drive the work, pulling when
 * the hot spot meets an object and dropping when the jaws meet the tray. The tray rises at the
 * first pull and leaves after the last drop, which also reports the cure and sends the tool home.
 */
#include "tools/PickTool.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/Treat.h"
#include "tools/RandomBones.h"

namespace {
constexpr float kPoseSeconds = 0.1f;
const engine::Vec2 kTipOffset{40, 40};

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// Only the first node has to be visible, so hidden jaws touch nothing. A null node counts as no
// contact.
bool touching(engine::Node* a, engine::Node* b) {
  return a && b && a->isVisible() && PBase::worldRect(a).intersectsRect(PBase::worldRect(b));
}

// A random fraction from -1 to 1 in hundredths.
float randomSide() { return static_cast<float>(RandomBones::between(-100, 100)) / 100.0f; }
}  // namespace

PickTool::PickTool(Landing landing, engine::Vec2 offset, const char* pullSound, const char* dropSound)
    : landing_(landing), offset_(offset), pullSound_(pullSound), dropSound_(dropSound) {}

// --- Building ---

bool PickTool::initPicking(engine::Node* hotSpot, QVSprite* jaws) {
  hotSpot_ = hotSpot;
  jaws_ = jaws;
  if (jaws_) jaws_->setVisible(false);
  tray_ = getToolLayout()->getSubSpriteByKey(kTrayKey);
  if (!tray_) return false;
  // This reference keeps the tray alive between its two parents; it is given up once the room's
  // layout holds the tray.
  tray_->retain();
  tray_->removeFromParentAndCleanup(false);
  // Saved before the shift, so the saved position is the raised place and the tray starts
  // kTrayDrop below it.
  tray_->saveCurrentPosition();
  tray_->setPosition(tray_->getPosition() - engine::Vec2{0, kTrayDrop});
  getTreat()->getLayout()->addChild(tray_, kTrayZOrder);
  tray_->release();
  return true;
}

// Returns null and lists nothing when there is no patient or the object's picture fails. A wound
// is optional: without one the object is lodged all the same and getWoundOf gives null.
DiseaseSprite* PickTool::lodge(const std::string& picture, const std::string& pulledPicture,
                               const std::string& bone, float rotation, int zOrder,
                               const std::string& woundPicture, int woundZOrder) {
  PeopleModel* model = getModel();
  auto mark = [model, &bone](const std::string& file, float turn, int z) -> DiseaseSprite* {
    DiseaseSprite* sprite = model ? DiseaseSprite::create(file, model) : nullptr;
    if (!sprite) return nullptr;
    sprite->setBoneName(bone);
    sprite->update(0);  // on the bone from the first frame
    sprite->setRotation(turn);
    model->addChild(sprite, z);
    return sprite;
  };
  DiseaseSprite* object = mark(picture, rotation, zOrder);
  if (!object) return nullptr;
  DiseaseSprite* wound = woundPicture.empty() ? nullptr : mark(woundPicture, 0, woundZOrder);
  lodged_.push_back({object, wound, pulledPicture});
  return object;
}

void PickTool::healWound(DiseaseSprite*) {}

std::vector<DiseaseSprite*> PickTool::getLodged() const {
  std::vector<DiseaseSprite*> objects;
  for (const Lodged& entry : lodged_) objects.push_back(entry.object.get());
  return objects;
}

DiseaseSprite* PickTool::getWoundOf(const DiseaseSprite* object) const {
  for (const Lodged& entry : lodged_)
    if (entry.object.get() == object) return entry.wound.get();
  return nullptr;
}

// --- Holding the tool ---

void PickTool::onToolTouchAble(engine::Node* node, void* data) {
  QVLayer* icon = getIcon();
  // A disabled icon cannot be picked up, and held_ stays as it was, so the moves that follow do
  // nothing.
  if (!icon->isEnabled()) return;
  icon->stopAllActions();
  PBase::onToolTouchAble(node, data);
  held_ = true;
  icon->setZOrder(kHeldZOrder);
  engine::Node* pose = getToolLayout()->getSubNodeByKey(kPoseKey);
  engine::Vec2 point = touchInParent(icon, static_cast<engine::Touch*>(data)) + offset_;
  icon->runAction(engine::Spawn::create(
      engine::ScaleTo::create(kPoseSeconds, pose ? pose->getScale() : icon->getScale()),
      engine::RotateTo::create(kPoseSeconds, pose ? pose->getRotation() : icon->getRotation()),
      engine::MoveTo::create(kPoseSeconds, point)));
  if (getModel()) getModel()->playIdleWithoutSpecial();
  getTreat()->sceneZoomIn();
  pointAtNextTarget();
}

bool PickTool::onToolWillMoveTo(engine::Node*, void* data) {
  // held_ also ends the work within a touch: after the last drop finish has already let go, so
  // further moves and the lifting finger are ignored and letGo does not run twice.
  if (!getIcon()->isEnabled() || !held_) return false;
  followFinger(data);
  if (isHolding()) {
    if (touching(jaws_, tray_)) dropIntoTray();
    return false;
  }
  DiseaseSprite* object = lodgedUnder(worldRect(hotSpot_ ? hotSpot_ : getIcon()));
  // pulls_ is asked only when an object lies under the hot spot; moves over bare skin never reach
  // it.
  if (object && pulls_.pass()) pull(object);
  return false;
}

void PickTool::onToolTouchEnded(engine::Node*, void*) {
  if (!getIcon()->isEnabled() || !held_) return;
  letGo();
}

void PickTool::onToolRestored(engine::Node*) { getTreat()->setAllPlateEnable(); }

void PickTool::followFinger(void* event) {
  QVLayer* icon = getIcon();
  icon->setPosition(touchInParent(icon, touchOfEvent(event)) + offset_);
}

// Leaves heldPicture_ and the jaws alone, so an object not yet dropped is still there at the next
// pick-up.
void PickTool::letGo() {
  held_ = false;
  hideTip();
  getTreat()->sceneZoomOut();
  if (getModel()) getModel()->allowSpeciel();
  restoreToolStatus(getIcon());
}

void PickTool::pointAtNextTarget() {
  if (isHolding()) {
    // Uses the saved position because the tray may still be rising. With a height of 100 the arrow
    // points 60 above that place.
    engine::Vec2 above{0, tray_->getContentSize().height * 0.6f};
    showTipInScene(tray_->getSavedPosition() + above);
  } else if (!lodged_.empty()) {
    showTip(lodged_.front().object->getPosition() + kTipOffset);
  }
}

// --- Pulling and dropping ---

DiseaseSprite* PickTool::lodgedUnder(const engine::Rect& rect) const {
  // Where objects overlap, the one lodged first wins.
  for (const Lodged& entry : lodged_)
    if (worldRect(entry.object).intersectsRect(rect)) return entry.object;
  return nullptr;
}

// The object must be in lodged_, since the search result is used unchecked; lodgedUnder returns
// only such objects.
void PickTool::pull(DiseaseSprite* object) {
  auto found = std::find_if(lodged_.begin(), lodged_.end(),
                            [object](const Lodged& entry) { return entry.object.get() == object; });
  Lodged entry = *found;  // keeps the object alive until it is off the patient
  lodged_.erase(found);
  // Read before the object leaves the patient; finish reports the cure at this place.
  lastPulledAt_ = object->getPosition();
  object->removeFromParentAndCleanup(true);
  if (entry.wound) healWound(entry.wound);
  if (getModel()) getModel()->playPainAni();
  playSound(pullSound_);
  heldPicture_ = entry.pulledPicture;
  if (jaws_) {
    jaws_->loadSpriteTexture(heldPicture_, false);
    jaws_->setVisible(true);
  }
  raiseTray();
  getTreat()->setAllPlateDisable();
  pointAtNextTarget();
}

void PickTool::raiseTray() {
  // Later pulls find the tray up already and must not start its movement again.
  if (trayUp_) return;
  trayUp_ = true;
  tray_->stopAllActions();
  tray_->restoreSavedPosition(kTraySeconds);
}

void PickTool::dropIntoTray() {
  // Copied first, because heldPicture_ is cleared before the picture lands.
  std::string picture = heldPicture_;
  heldPicture_.clear();
  if (jaws_) jaws_->setVisible(false);
  landInTray(picture);
  playSound(dropSound_);
  if (lodged_.empty()) finish();
  else pointAtNextTarget();
}

void PickTool::landInTray(const std::string& picture) {
  // Counted before the picture loads, so an object whose picture is missing still counts as
  // landed.
  ++landedCount_;
  QVSprite* landed = QVSprite::create(picture);
  if (!landed) return;
  engine::Size size = tray_->getContentSize();
  // The spread is a share of the full size on either side of the middle: with a width of 200 and
  // spreadX 0.3, x lies between 40 and 160. Up to 0.5 the object's position stays within the tray.
  landed->setPosition({size.width * (0.5f + landing_.spreadX * randomSide()),
                       size.height * (0.5f + landing_.spreadY * randomSide())});
  landed->setRotation(static_cast<float>(
      RandomBones::between(landing_.lowestRotation, landing_.highestRotation)));
  tray_->addChild(landed, 1);
  playFinishOneTreatAni(landed);
}

void PickTool::finish() {
  trayUp_ = false;
  // Stops a rise that may still be running, so it cannot work against the way down. The tray waits
  // kTrayAwayDelay and then sinks to the place where initPicking had put it.
  tray_->stopAllActions();
  tray_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kTrayAwayDelay),
      engine::MoveTo::create(kTraySeconds, tray_->getSavedPosition() - engine::Vec2{0, kTrayDrop})));
  playFinishAllTreatAni(lastPulledAt_);
  letGo();
}
