/*
 * Turns random bones of the patient into wounds and takes them through sewing, dressing and
 * throwing away. Dragging the icon over an untreated wound sets currentWound_ and opens the sewing
 * close-up; the fifth stitch closes it and opens the dressing list, whose choice goes onto
 * currentWound_. From then on the wound's node tag decides what may happen to it, moved on by
 * timed actions and taps. A wound stays in wounds_ until its flight into the bin has ended, so the
 * cure is reported when the last one lands.
 */
#include "tools/own/P010.h"

#include <algorithm>
#include <cstdio>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolItemPopup.h"

MIBBO_REGISTER_TOOL(P010, 10);

namespace {
constexpr int kGauzeZOrder = 25;
constexpr int kNeedleTouchPriority = -300;
constexpr int kFinishParticleZOrder = 999;
constexpr std::uint8_t kStitchFaded = 50;
constexpr float kStitchSquare = 20;  // the needle's hit square, at the needle area's origin
// The share of the close-up wound's width that closes with a stitch: 1 / 5 = 0.2.
constexpr float kWoundShrinkPerStitch = 1.0f / P010::kStitchCount;
constexpr const char* kSewLayout = "game/json/p10_pop.json";
constexpr const char* kGauzeOutline = "game/treat/gauze/frame01.png";
// Equal to kOutlineTag without a clash: the pad is looked up among the wound's children, the
// outline among the pad's.
constexpr int kPadTag = 1;      // the dressing on a wound
constexpr int kOutlineTag = 1;  // the outline on the dressing

void playSound(const std::string& id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

engine::Vec2 centreOf(engine::Node* node) {
  engine::Size size = node->getContentSize();
  return {size.width / 2, size.height / 2};
}
}  // namespace

// --- Building ---

bool P010::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  getIcon()->saveCurrentZOrder();
  voiceName_ = getModel() ? getModel()->getHoleModelNmae() : "";
  bin_ = getToolLayout()->getSubSpriteByKey("bin");
  // raiseBin and throwIntoBin measure from this place, also after the bin has moved to the room's
  // layout.
  if (bin_) bin_->saveCurrentPosition();
  return true;
}

// Bones found for "hole" win over those for "wound"; the two kinds are not mixed. With neither, no
// wound is placed.
void P010::initDisease() {
  std::vector<engine::skeleton::Bone*> holes = findBones("hole");
  if (!holes.empty()) placeWounds(holes, "game/treat/bullet/hole.png");
  else placeWounds(findBones("wound"), "game/treat/wound/wound.png");
}

// Two wounds below five bones, else all but two, plus a random few, never more than the bones.
int P010::woundCount(int bones) {
  // With randomInt(n) giving 0 to n - 1, 6 bones give base 4 and spare 2, so 4 to 6 wounds; 4
  // bones give 2 to 4. A single bone gives base 2 and spare -1, and the min brings the count back
  // to 1.
  int base = bones < 5 ? 2 : bones - 2;
  int spare = bones - base;
  int count = base + (spare >= 1 ? static_cast<int>(QVUtils::randomInt(spare + 1)) : 0);
  return std::min(bones, count);
}

void P010::placeWounds(const std::vector<engine::skeleton::Bone*>& found, const std::string& picture) {
  std::vector<engine::skeleton::Bone*> bones = found;
  // Shuffles in place: entry i swaps with one of 0 to i, itself included. Entries are just
  // reordered, so taking the first count of them does not use one twice.
  for (std::size_t i = 1; i < bones.size(); ++i)
    std::swap(bones[i], bones[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(i) + 1))]);
  int count = woundCount(static_cast<int>(bones.size()));
  for (int i = 0; i < count && getModel(); ++i) {
    DiseaseSprite* wound = DiseaseSprite::create(picture, getModel());
    if (!wound) return;
    wound->setBoneName(bones[static_cast<std::size_t>(i)]->data().name);
    // A lean between -60 and 30 degrees: the first draw gives 0 to 30, the second takes away 0 to
    // 60.
    wound->setRotation(static_cast<float>(QVUtils::randomInt(31) - QVUtils::randomInt(61)));
    wound->noClickMoveEffect();
    wound->setOnTouchAble(this, &P010::onTreatClick);
    wound->setOnClick(this, &P010::onTreatClick);  // clickable: it registers for touches
    wound->setOnWillMoveTo(nullptr, &P010::onTreatWillMoveTo);
    wound->setTag(kUntreatedTag);
    wound->update(0);  // on its bone from the first frame
    getModel()->addChild(wound, kWoundZOrder);
    // The list holds its own reference, which keeps the wound alive across its later move from the
    // model to the room, until finishTreat erases it.
    wounds_.emplace_back(wound);
  }
}

std::vector<DiseaseSprite*> P010::getWounds() const {
  std::vector<DiseaseSprite*> list;
  for (const auto& wound : wounds_) list.push_back(wound.get());
  return list;
}

// --- The needle on the patient ---

void P010::showDiseaseTip() {
  if (wounds_.empty()) return;
  // A wound ready to be thrown away gets the tip first; without one it goes to a random entry of
  // the list.
  auto removable = std::find_if(wounds_.begin(), wounds_.end(),
                                [](const auto& wound) { return wound->getTag() == kRemovableTag; });
  DiseaseSprite* target = removable != wounds_.end()
                              ? removable->get()
                              : wounds_[static_cast<std::size_t>(QVUtils::randomInt(
                                    static_cast<long>(wounds_.size())))].get();
  showTip(target->getPosition() + kTipOffset);
}

// The item's bounding box is in its parent's space, so the parent does the conversion. Without the
// item or its parent, the icon's own origin is used.
engine::Vec2 P010::needlePointInWorld() const {
  engine::Node* item = getToolLayout()->getSubNodeByKey("item");
  if (!item || !item->getParent()) return getIcon()->convertToWorldSpace({});
  return item->getParent()->convertToWorldSpace(item->boundingBox().origin);
}

void P010::onHeldMove(const ToolTouch& touch) {
  // showSewDialog sets dialogOpen_ first thing, so further moves of the same drag do not open the
  // close-up again.
  if (dialogOpen_ || !getModel()) return;
  // A close-up still closing cannot show again yet.
  if (sewPopup_ && sewPopup_->getDialog()->isVisible()) return;
  // The wounds are children of the model and their boxes are in its space, so the needle's world
  // point is brought there before the test.
  DiseaseSprite* wound = woundUnder(getModel()->convertToNodeSpace(needlePointInWorld()));
  if (!wound) {
    PBase::onHeldMove(touch);
    return;
  }
  currentWound_ = wound;
  sewing_ = true;
  hideTip();
  showSewDialog();
}

// Only an untreated wound can be sewn: a dressed one waits to be thrown away.
DiseaseSprite* P010::woundUnder(engine::Vec2 patientPoint) const {
  // Where two open wounds overlap, the one earlier in the list is taken.
  for (const auto& wound : wounds_)
    if (wound->getTag() == kUntreatedTag && wound->boundingBox().containsPoint(patientPoint))
      return wound.get();
  return nullptr;
}

void P010::onDrop() {
  getIcon()->restoreSavedZOrder();
  letGo();
}

// --- Sewing close-up ---

bool P010::buildSewPopup() {
  // Built on first use and kept. A failure leaves sewPopup_ null, so the next try builds again.
  sewPopup_ = ToolPopup::create(getRoom(), kSewLayout);
  if (!sewPopup_) return false;
  QVLayerJson* layout = sewPopup_->getLayout();
  replaceNeedleArea();
  for (int i = 1; i <= kStitchCount; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "connect%02d", i);
    // The keys run from connect01 to connect05, and the vector's order is the sewing order. A key
    // missing from the layout is skipped and the vector ends up shorter, which is why the touch
    // handlers test the index against its size.
    if (QVSprite* stitch = layout->getSubSpriteByKey(key)) stitchPoints_.push_back(stitch);
  }
  stitchTip_ = layout->getSubSpriteByKey("tip");
  closeUpWound_ = layout->getSubSpriteByKey("wound");
  sewPopup_->setOnClosed([this](ToolPopup* popup) { onCloseButtonClick(popup); });
  return true;
}

// The layout's "sew" area becomes a plain movable layer of its size carrying the needle skeleton.
void P010::replaceNeedleArea() {
  QVLayerJson* layout = sewPopup_->getLayout();
  engine::Node* area = layout->getSubNodeByKey("sew");
  if (!area) return;
  QVLayer* needleLayer = QVLayer::create();
  needleLayer->setContentSize(area->getContentSize());
  // Set up before it enters the scene: it registers for touches then.
  needleLayer->moveAble = true;
  needleLayer->swallowTouches = true;
  needleLayer->setOnTouchAble(this, &P010::sewTouchBegin);
  needleLayer->setOnWillMoveTo(nullptr, &P010::sewTouchWillMoveTo);
  needleLayer->setOnTouchEnded(nullptr, &P010::sewTouchEnded);
  needleLayer->setNewTouchPriority(kNeedleTouchPriority);
  if (!layout->replaceSubNode("sew", needleLayer, true)) return;
  // Set once the replacement has worked; after a failure it stays null and resetSewing leaves out
  // the needle.
  needleLayer_ = needleLayer;
  needleLayer_->saveCurrentPosition();
  needle_ = QVSkeletonAnimation::createWithFile("game/skeleton/sew/sew.json",
                                                "game/skeleton/sew/sew.atlas", 1.0f);
  if (!needle_) return;
  needle_->setPosition(needleLayer_->getPosition());
  // The skeleton is a sibling drawn one step above the layer, not its child, so it does not move
  // along by itself: resetSewing and sewTouchWillMoveTo have to place it too.
  needleLayer_->getParent()->addChild(needle_, needleLayer_->getZOrder() + 1);
  needleLayer_->setUserObject(needle_);
  needle_->clearAllAnimation();
  needle_->setToSetupPose();
}

void P010::showSewDialog() {
  dialogOpen_ = true;
  if (!sewPopup_ && !buildSewPopup()) {
    // With no close-up to show, both flags go back, and a later move over a wound can try again.
    dialogOpen_ = false;
    sewing_ = false;
    return;
  }
  resetSewing();
  restoreToolStatus(getIcon(), 0);
  sewPopup_->open();
}

// Brings the kept close-up back to its start for the next wound. Actions on the stitches and the
// tip are stopped before their looks are set, or a leftover fade or blink would change them again.
void P010::resetSewing() {
  stitchCount_ = 0;
  if (closeUpWound_) closeUpWound_->setScaleX(1.0f);
  for (QVSprite* stitch : stitchPoints_) {
    stitch->stopAllActions();
    stitch->setOpacity(kStitchFaded);
  }
  if (stitchTip_) {
    stitchTip_->stopAllActions();
    stitchTip_->setVisible(false);
  }
  if (!needleLayer_) return;
  needleLayer_->setEnabled(true, false);
  engine::Vec2 home = needleLayer_->getSavedPosition();
  engine::Node* layer = needleLayer_;
  // Layer and skeleton get the same start 500 below home, the same 0.3 s wait and the same 0.3 s
  // rise, so the picture and its touch area arrive together.
  for (engine::Node* node : {layer, static_cast<engine::Node*>(needle_)}) {
    if (!node) continue;
    node->stopAllActions();
    node->setPosition(home - engine::Vec2{0, kNeedleRise});
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::MoveTo::create(0.3f, home)));
  }
}

void P010::sewTouchBegin(engine::Node*, void*) {
  if (!needleLayer_->isEnabled() || stitchCount_ >= kStitchCount || !stitchTip_) return;
  if (static_cast<std::size_t>(stitchCount_) >= stitchPoints_.size()) return;
  QVSprite* next = stitchPoints_[static_cast<std::size_t>(stitchCount_)];
  // The tip marks the point numbered stitchCount_, the next to sew. Stopping the old blink lets a
  // new touch start the full second again.
  stitchTip_->stopAllActions();
  stitchTip_->setPosition(next->getPosition());
  stitchTip_->setVisible(true);
  stitchTip_->runAction(engine::Sequence::create(engine::Blink::create(1.0f, 3), engine::Hide::create()));
}

bool P010::sewTouchWillMoveTo(engine::Node*, void*) {
  if (!needleLayer_->isEnabled() || stitchCount_ >= kStitchCount) return false;
  if (static_cast<std::size_t>(stitchCount_) >= stitchPoints_.size()) return false;
  // Only the next point is tested, so the stitches are made in order. Reaching it sews instead of
  // moving, and false refuses the move.
  if (needleOnStitch(stitchPoints_[static_cast<std::size_t>(stitchCount_)])) {
    makeStitch();
    return false;
  }
  if (needle_) needle_->setPosition(needleLayer_->getPosition());
  return true;
}

// The needle's square, carried into the stitch point's parent, against the point's box.
bool P010::needleOnStitch(QVSprite* stitch) const {
  engine::Rect square =
      needleLayer_->nodeToWorldTransform().apply(engine::Rect(0, 0, kStitchSquare, kStitchSquare));
  engine::Rect local = stitch->getParent()->worldToNodeTransform().apply(square);
  return local.intersectsRect(stitch->boundingBox());
}

void P010::makeStitch() {
  playSound("sfx_p10_1");
  if (stitchTip_) {
    stitchTip_->stopAllActions();
    stitchTip_->setVisible(false);
  }
  // The needle stays disabled until sewTouchEnded, so one touch makes at most one stitch and the
  // finger has to lift before the next.
  needleLayer_->setEnabled(false, false);
  stitchPoints_[static_cast<std::size_t>(stitchCount_)]->runAction(engine::FadeTo::create(0.3f, 255));
  ++stitchCount_;
  if (closeUpWound_) {
    // After 2 stitches 1 - 0.2 * 2 = 0.6 of the width is left, after 5 nothing. The max keeps a
    // rounding error from giving a negative scale, which would mirror the wound.
    float left = std::max(0.0f, 1.0f - kWoundShrinkPerStitch * static_cast<float>(stitchCount_));
    closeUpWound_->runAction(engine::ScaleTo::create(0.2f, left, closeUpWound_->getScaleY()));
  }
  if (needle_) needle_->playAnimation("action", false);
  playPainVoice();
  // The half second lets the 0.3 s fade of the last stitch and the 0.2 s shrink end before the
  // close-up goes.
  if (stitchCount_ == kStitchCount) {
    sewPopup_->getLayout()->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { checkConnectsInFinish(); })));
  }
}

void P010::playPainVoice() {
  if (voiceName_.empty()) return;
  // The number added is 1 or 2, so one of two cries is picked at random.
  playSound("voice_" + voiceName_ + "_pain" + QVUtils::stringAddInt("", QVUtils::randomInt(2) + 1, 2));
}

void P010::sewTouchEnded(engine::Node*, void*) {
  if (needleLayer_) needleLayer_->setEnabled(true, false);
}

void P010::checkConnectsInFinish() {
  QVLayerJson* layout = sewPopup_->getLayout();
  addParticles("particles/magic7.plist", layout, centreOf(layout), kFinishParticleZOrder);
  sewPopup_->close();  // sewn: the close keeps the wound chosen
  // Cleared after close(), because onCloseButtonClick tells a finished seam from an abandoned one
  // by this count.
  stitchCount_ = 0;
  dialogOpen_ = false;
  showGauzeDialog();
}

// Every close of the sewing close-up; one before the last stitch leaves the wound unsewn.
void P010::onCloseButtonClick(ToolPopup*) {
  dialogOpen_ = false;
  if (stitchCount_ >= kStitchCount) return;
  // The wound keeps kUntreatedTag, so the needle can open it again, starting from no stitches.
  sewing_ = false;
  getIcon()->setEnabled(true, true);
}

// --- Dressing ---

// Built once; every dressing of the list can be chosen.
void P010::showGauzeDialog() {
  if (!gauzePopup_) {
    gauzePopup_ = ToolItemPopup::create(getRoom(), itemListOf(getToolNo()));
    if (!gauzePopup_) return;
    getRoom()->getRoomNode()->reorderChild(gauzePopup_, kGauzeZOrder);
    gauzePopup_->setOnChosen([this](int dressing, QVSprite*) { gauzeClicked(dressing); });
  }
  gauzePopup_->open();
}

void P010::gauzeClicked(int dressing) {
  sewing_ = false;
  // onPickedUp clears currentWound_; a choice made with none set dresses nothing.
  if (currentWound_) dress(currentWound_, dressing);
}

void P010::dress(DiseaseSprite* wound, int dressing) {
  playSound("sfx_p10_3");
  QVSprite* pad = QVSprite::create("game/treat/gauze/item01_" + std::to_string(dressing) + ".png");
  // Returning before the tag changes leaves the wound untreated, so it can be sewn again.
  if (!pad) return;
  pad->setPosition(centreOf(wound));
  wound->addChild(pad, 1, kPadTag);
  if (QVSprite* outline = QVSprite::create(kGauzeOutline)) {
    outline->setPosition(centreOf(pad));
    outline->setVisible(false);
    pad->addChild(outline, 1, kOutlineTag);
  }
  // Neither woundUnder nor onTreatClick accepts this tag, so the wound rests until the action
  // below makes it removable.
  wound->setTag(kDressedTag);
  wound->setZOrder(kWoundZOrder + 1);  // the dressing over the wounds around it
  wound->runAction(engine::Sequence::create(
      engine::DelayTime::create(kDressingWait),
      engine::CallFunc::create([this, wound] { setDiseaseCanRemove(wound); })));
}

void P010::setDiseaseCanRemove(DiseaseSprite* wound) {
  // Set before the outline is looked up: a wound without one can still be thrown away, just
  // without the pulse.
  wound->setTag(kRemovableTag);
  engine::Node* pad = wound->getChildByTag(kPadTag);
  engine::Node* outline = pad ? pad->getChildByTag(kOutlineTag) : nullptr;
  if (!outline) return;
  outline->setVisible(true);
  outline->setOpacity(0);
  auto* pulse =
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.05f), engine::ScaleTo::create(0.3f, 1.0f));
  // One round lasts 0.2 + 3 * 0.6 + 0.2 + 3 = 5.2 s, with the outline gone for the last 3.
  outline->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(0.2f), engine::Repeat::create(pulse, 3),
                               engine::FadeOut::create(0.2f), engine::DelayTime::create(3))));
}

// --- Throwing dressed wounds away ---

bool P010::onTreatWillMoveTo(engine::Node*, void*) { return false; }

void P010::onTreatClick(engine::Node* node, void*) {
  auto* wound = dynamic_cast<DiseaseSprite*>(node);
  // Touch and click both arrive here: the first one throws the wound, the tag stops the second.
  if (!wound || wound->getTag() != kRemovableTag) return;
  wound->setTag(kThrownTag);
  wound->setEnabled(false, false);
  playSound("sfx_p10_2");
  // Its updates keep the wound on its bone and would work against the flight.
  wound->unscheduleUpdate();
  // Read while the wound is still on the patient, since the finishing effects belong at that spot
  // and not where the wound ends up.
  engine::Vec2 place = wound->getPosition();
  playFinishOneTreatAni(place);
  layerChange(wound, getRoom()->getLayout());
  // dress raised it to 136, the bin's own z order; at 135 it is drawn behind the bin and seems to
  // fall inside.
  wound->setZOrder(kWoundZOrder);
  raiseBin();
  throwIntoBin(wound, place);
}

void P010::raiseBin() {
  if (!bin_) return;
  QVLayerJson* room = getRoom()->getLayout();
  // The first throw moves the bin from the tool's layout to the room's; later ones find it there.
  // The retain keeps it alive between the two parents.
  if (bin_->getParent() != room) {
    bin_->retain();
    bin_->removeFromParentAndCleanup(false);
    room->addChild(bin_, kBinZOrder);
    bin_->release();
  }
  engine::Vec2 home = bin_->getSavedPosition(), below = home - engine::Vec2{0, kBinDrop};
  // A throw while the bin is still up restarts its rise, so two sets of moves do not pull at it.
  bin_->stopAllActions();
  bin_->setVisible(true);
  bin_->setPosition(below);
  bin_->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, home),
                                           engine::DelayTime::create(0.5f),
                                           engine::MoveTo::create(0.2f, below)));
}

// The wound flies over the bin, drops in and sinks with it; finishTreat follows 0.3 s after.
void P010::throwIntoBin(DiseaseSprite* wound, engine::Vec2 place) {
  // The times match raiseBin: the wound is in the bin at 0.2 + 0.2 + 0.1 = 0.5 s and sinks from
  // 0.7 to 0.9 s, as the bin does after 0.2 + 0.5 s. Change one and the other has to follow.
  // Without a bin the wound drops where it is.
  engine::Vec2 bin = bin_ ? bin_->getSavedPosition() : wound->getPosition();
  wound->stopAllActions();
  wound->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::MoveTo::create(0.2f, bin + engine::Vec2{0, 200}),
      engine::MoveTo::create(0.1f, bin), engine::DelayTime::create(0.2f),
      engine::MoveTo::create(0.2f, bin - engine::Vec2{0, kBinDrop}), engine::Hide::create(),
      engine::DelayTime::create(0.3f),
      engine::CallFunc::create([this, wound, place] { finishTreat(wound, place); })));
}

void P010::finishTreat(DiseaseSprite* wound, engine::Vec2 place) {
  auto found =
      std::find_if(wounds_.begin(), wounds_.end(), [wound](const auto& w) { return w.get() == wound; });
  if (found == wounds_.end()) return;
  wounds_.erase(found);
  // Wounds still in flight are in the list too, so with two thrown close together the cure waits
  // for the second landing.
  if (wounds_.empty()) playFinishAllTreatAni(place);
}
