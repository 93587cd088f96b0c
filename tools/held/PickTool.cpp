/*
 * Moves objects from the patient to the tool's jaws and on to the tray. lodged_ holds what is
 * still in the patient and heldPicture_ what is in the jaws; an empty heldPicture_ means the jaws
 * are free, and markUnder(), rubNothing() and the tip all go by it. pull() takes an entry out of
 * lodged_ and fills the jaws; dropIntoTray() empties them and calls finish() once lodged_ is
 * empty. A subclass calls initPicking() and lodge() to set things up.
 */
#include "tools/held/PickTool.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/RandomBones.h"
#include "tools/parts/ToolTray.h"

namespace {
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// A random fraction from -1 to 1 in hundredths.
float randomSide() { return static_cast<float>(RandomBones::between(-100, 100)) / 100.0f; }
}  // namespace

// The sound names are kept as pointers, not copied, so they must outlive the tool, as string
// literals do.
PickTool::PickTool(Landing landing, engine::Vec2 offset, const char* pullSound, const char* dropSound)
    : landing_(landing), offset_(offset), pullSound_(pullSound), dropSound_(dropSound) {}

// --- Building ---

bool PickTool::initPicking(QVSprite* jaws) {
  jaws_ = jaws;
  if (jaws_) jaws_->setVisible(false);
  tray_ = ToolTray::placeInRoom(getToolLayout(), kTrayKey, getRoom()->getLayout());
  return tray_ != nullptr;
}

DiseaseSprite* PickTool::lodge(const std::string& picture, const std::string& pulledPicture,
                               const std::string& bone, float rotation, int zOrder,
                               const std::string& woundPicture, int woundZOrder) {
  DiseaseSprite* object = addMark(picture, bone, zOrder);
  if (!object) return nullptr;
  object->setRotation(rotation);
  DiseaseSprite* wound = woundPicture.empty() ? nullptr : addMark(woundPicture, bone, woundZOrder);
  // The object and its wound are kept as a pair so that pull() can heal the right wound.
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

// --- Held ---

engine::Node* PickTool::markUnder(const engine::Rect& hotSpot) {
  // With full jaws no object is offered, so a second one can't be pulled before the first is
  // dropped.
  if (isHolding()) return nullptr;
  // Where objects overlap, the one lodged first is pulled.
  for (const Lodged& entry : lodged_)
    if (reaches(hotSpot, worldRect(entry.object))) return entry.object;
  return nullptr;
}

void PickTool::rub(engine::Node* object) {
  if (pulls_.pass()) pull(object);
}

void PickTool::rubNothing() {
  if (isHolding() && jaws_ && jaws_->isVisible() && touching(jaws_, tray_)) dropIntoTray();
}

void PickTool::showPickUpTip() {
  if (isHolding()) {
    engine::Vec2 above{0, tray_->getContentSize().height * 0.6f};
    // The saved position is the tray's raised place, so the tip is right even while the tray is
    // still rising.
    engine::Vec2 world = tray_->getParent()->convertToWorldSpace(tray_->getSavedPosition() + above);
    showTip(getModel()->convertToNodeSpace(world) + kTipOffset);
  } else if (!lodged_.empty()) {
    showTip(lodged_.front().object->getPosition() + kTipOffset);  // a child of the patient
  }
}

// --- Pulling and dropping ---

void PickTool::pull(engine::Node* object) {
  auto found = std::find_if(lodged_.begin(), lodged_.end(),
                            [object](const Lodged& entry) { return entry.object.get() == object; });
  if (found == lodged_.end()) return;
  Lodged entry = *found;  // keeps the object alive until it is off the patient
  lodged_.erase(found);
  // Noted while the object is still on the patient; finish() plays the final animation at this
  // place.
  lastPulledAt_ = object->getPosition();
  object->removeFromParentAndCleanup(true);
  if (entry.wound) healWound(entry.wound);
  if (getModel()) getModel()->playPainAni();
  playSound(pullSound_);
  // From here isHolding() is true, so the showPickUpTip() call below points at the tray.
  heldPicture_ = entry.pulledPicture;
  if (jaws_) {
    jaws_->loadSpriteTexture(heldPicture_, false);
    jaws_->setVisible(true);
  }
  raiseTray();
  getRoom()->setAllPlateDisable();
  showPickUpTip();
}

void PickTool::raiseTray() {
  // Later pulls find the tray already up and leave it alone.
  if (trayUp_) return;
  trayUp_ = true;
  tray_->stopAllActions();
  tray_->restoreSavedPosition(kTraySeconds);
}

void PickTool::dropIntoTray() {
  // Copied first, because clearing heldPicture_ frees the jaws; the tip after the landing then
  // points at the next object.
  std::string picture = heldPicture_;
  heldPicture_.clear();
  jaws_->setVisible(false);
  landInTray(picture);
  playSound(dropSound_);
  if (lodged_.empty()) finish();
  else showPickUpTip();
}

void PickTool::landInTray(const std::string& picture) {
  // Counted even if the picture can't be loaded.
  ++landedCount_;
  QVSprite* landed = QVSprite::create(picture);
  if (!landed) return;
  engine::Size size = tray_->getContentSize();
  // A spreadX of 0.1 in a tray 300 wide puts the object at x 120 to 180; a spread of 0 keeps it in
  // the middle.
  landed->setPosition({size.width * (0.5f + landing_.spreadX * randomSide()),
                       size.height * (0.5f + landing_.spreadY * randomSide())});
  landed->setRotation(static_cast<float>(
      RandomBones::between(landing_.lowestRotation, landing_.highestRotation)));
  tray_->addChild(landed, 1);
  playFinishOneTreatAni(landed);
}

void PickTool::finish() {
  trayUp_ = false;
  // The tray may still be rising when the last object lands; that move must not compete with the
  // slide away.
  tray_->stopAllActions();
  tray_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kTrayAwayDelay),
      engine::MoveTo::create(kTraySeconds, tray_->getSavedPosition() - engine::Vec2{0, ToolTray::kDrop})));
  playFinishAllTreatAni(lastPulledAt_);
  letGo();
}
