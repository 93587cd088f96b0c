/*
 * Lays cuts on the patient and takes each one through its own states: open, covered, ready to
 * peel, healed. A drop on an open cut stores its index in treated_, which the list's callbacks
 * then use: a choice covers that cut and clears the index, a list closed without one only clears
 * it. From there a cut goes on by itself, through a delayed makePeelable and a tap, while the tool
 * may already be treating another. The last cut to heal reports the cure.
 */
#include "tools/target/P011.h"

#include <cmath>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/RandomBones.h"
#include "tools/parts/ToolItemPopup.h"

MIBBO_REGISTER_TOOL(P011, 11);

namespace {
// On the patient over every skin mark (scratches and spots at 130, up to 172), so that a plaster
// covers what lies beneath it; under particles (300) and held tools.
constexpr int kCutZOrder = 180;
constexpr int kPlasterZOrder = 2;
constexpr float kMaxTilt = 60;  // degrees either way of a cut's random angle
constexpr float kListCloseSeconds = 0.6f;
void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

engine::Vec2 middleOf(engine::Node* node) {
  return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}
}  // namespace

// --- Building ---

void P011::initDisease() {
  RandomBones::Bones bones = findBones("cut");
  if (bones.empty()) return;
  // The upper limit is the smaller of kMaxCuts and the bones found: with two bones there are one
  // or two cuts, with five at most three.
  int count = RandomBones::between(1, std::min(kMaxCuts, static_cast<int>(bones.size())));
  for (engine::skeleton::Bone* bone : RandomBones::pick(bones, count)) addCut(bone->data().name);
}

void P011::addCut(const std::string& bone) {
  Cut cut;
  cut.anchor = DiseaseSprite::create("game/treat/cut/empty.png", getModel());
  if (!cut.anchor) return;
  cut.anchor->setBoneName(bone);
  cut.anchor->update(0);
  // The turn is put on the anchor, so the wound, the outline and later the plaster, all its
  // children, lie at the same angle. onTargetReached reads it back to line up the tool.
  cut.anchor->setRotation(static_cast<float>(RandomBones::between(static_cast<int>(-kMaxTilt), static_cast<int>(kMaxTilt))));
  cut.anchor->setOnClick(this, &P011::onPlasterClick);
  cut.anchor->noClickMoveEffect();
  cut.anchor->swallowTouches = true;
  cut.anchor->setNewTouchPriority(-1);  // before the patient, which follows fingers with its eyes
  cut.anchor->setEnabled(false, false);  // takes taps only while its plaster can be peeled
  cut.wound = QVSprite::create("game/treat/cut/cut01.png");
  cut.outline = QVSprite::create("game/treat/aid/frame01.png");
  for (auto [sprite, tag] : {std::pair{cut.wound, kWoundTag}, std::pair{cut.outline, kOutlineTag}}) {
    // Order within the anchor: wound at 0, plaster at 2, outline at 3, so the plaster hides the
    // wound and the outline still shows over the plaster.
    if (!sprite) continue;
    sprite->setPosition(middleOf(cut.anchor));
    cut.anchor->addChild(sprite, tag == kOutlineTag ? kPlasterZOrder + 1 : 0, tag);
  }
  if (cut.outline) cut.outline->setVisible(false);
  getModel()->addChild(cut.anchor, kCutZOrder);
  cuts_.push_back(cut);
}

bool P011::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  plasterList_ = ToolItemPopup::create(room, itemListOf(getToolNo()));
  if (plasterList_) {
    plasterList_->setOnChosen([this](int, QVSprite* item) { onPlasterChosen(item); });
    plasterList_->setOnClosed([this](ToolPopup*) { onListClosed(); });
  }
  return true;
}

float P011::foldAngle(float degrees) {
  // fmod keeps the sign and drops whole half turns, then one more half turn brings the rest into
  // range. 120 becomes -60, -120 becomes 60 and 270 becomes 90; exactly 90 or -90 stays as it is.
  // The tool thus never turns more than a quarter turn from upright to lie along a cut.
  float folded = std::fmod(degrees, 180.0f);  // -180 ... 180
  if (folded > 90) folded -= 180;
  if (folded < -90) folded += 180;
  return folded;
}

int P011::cutOfAnchor(const engine::Node* anchor) const {
  for (std::size_t i = 0; i < cuts_.size(); ++i)
    if (cuts_[i].anchor == anchor) return static_cast<int>(i);
  return -1;
}

// --- Covering a cut ---

engine::Node* P011::tipTarget() {
  for (const Cut& cut : cuts_)
    if (cut.state == kOpen) return cut.anchor;
  return nullptr;
}

engine::Node* P011::dropTarget() {
  if (!plasterList_) return nullptr;
  for (const Cut& cut : cuts_)
    if (cut.state == kOpen && touching(getHotSpot(), cut.anchor)) return cut.anchor;
  return nullptr;
}

void P011::onTargetReached(engine::Node* target) {
  treated_ = cutOfAnchor(target);
  QVLayer* icon = getIcon();
  float along = foldAngle(target->getRotation());
  icon->runAction(engine::Spawn::create(engine::MoveTo::create(kShrinkSeconds, positionInRoom(target)),
                                        engine::RotateTo::create(kShrinkSeconds, along),
                                        engine::ScaleTo::create(kShrinkSeconds, kHeldShrink * icon->getSavedScale())));
  // The list waits until the icon has finished moving, turning and shrinking, which all take the
  // same kShrinkSeconds.
  callLater(kShrinkSeconds, [this] { plasterList_->open(); });
}

void P011::onListClosed() {
  // After a choice onPlasterChosen has the release and the trip home in hand; this path is only
  // for a list closed with nothing picked, and the cut stays open for another try.
  if (plasterList_->getChosen() != 0) return;
  treated_ = -1;
  releasePatient();
  glideHome();
}

void P011::onPlasterChosen(QVSprite* item) {
  playSound("sfx_p11_2");
  Cut& cut = cuts_[static_cast<std::size_t>(treated_)];
  cut.state = kCovered;
  cut.plaster = QVSprite::create(item->getSpriteFileName());
  if (cut.plaster) {
    cut.plaster->setPosition(middleOf(cut.anchor));
    cut.plaster->setScale(0);
    cut.anchor->addChild(cut.plaster, kPlasterZOrder);
    // The plaster starts at scale 0 and pops up only after kListCloseSeconds, when the list is out
    // of the way.
    cut.plaster->runAction(engine::Sequence::create(
        engine::DelayTime::create(kListCloseSeconds), engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1))));
  }
  // The index is copied for the delayed call because treated_ is cleared at once and may name
  // another cut five seconds later. An index stays valid since cuts_ only grows, in addCut, and
  // nothing is erased from it.
  int covered = treated_;
  treated_ = -1;
  callLater(kPeelAfterSeconds, [this, covered] { makePeelable(covered); });
  releasePatient();
  glideHome();
}

// --- Peeling ---

void P011::makePeelable(int index) {
  Cut& cut = cuts_[static_cast<std::size_t>(index)];
  cut.state = kReady;
  cut.anchor->setEnabled(true, false);
  if (cut.outline) {
    cut.outline->setVisible(true);
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.15f), engine::ScaleTo::create(0.3f, 1));
    cut.outline->runAction(engine::RepeatForever::create(pulse));
  }
  showTip(cut.anchor->getPosition() + kTipOffset);
}

void P011::onPlasterClick(engine::Node* node, void*) {
  int index = cutOfAnchor(node);
  // The tap counts only in kReady. peel() leaves that state first thing, so a second tap on the
  // same plaster does nothing.
  if (index < 0 || cuts_[static_cast<std::size_t>(index)].state != kReady) return;
  peel(index);
}

void P011::peel(int index) {
  Cut& cut = cuts_[static_cast<std::size_t>(index)];
  cut.state = kHealed;
  cut.anchor->setEnabled(false, false);
  playSound("sfx_p11_1");
  hideTip();
  if (cut.outline) {
    cut.outline->stopAllActions();
    cut.outline->setVisible(false);
  }
  if (cut.plaster) {
    cut.plaster->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, {60, 80}), engine::RotateBy::create(0.5f, 40),
                              engine::FadeOut::create(0.5f)),
        QVActionRemove::create()));
    // The sprite flies off for half a second and then removes itself, so the pointer is dropped
    // now and not left to dangle.
    cut.plaster = nullptr;
  }
  if (cut.wound) cut.wound->runAction(engine::FadeOut::create(0.5f));
  playFinishOneTreatAni(cut.anchor);
  checkAllHealed(cut.anchor->getPosition());
}

void P011::checkAllHealed(engine::Vec2 lastPoint) {
  // One cut in any other state, even one still under its plaster, holds the cure back.
  for (const Cut& cut : cuts_)
    if (cut.state != kHealed) return;
  if (!getIsCompleted()) playFinishAllTreatAni(lastPoint);
}
