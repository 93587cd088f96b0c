/*
 * Trims a patient's nails in two steps: the held tool finds a long nail on the patient, then a
 * close-up lets the player cut with a dragged clipper. One index ties the views together:
 * nails_[i], cut_[i] and the close-up's nail i stand for the same nail. Both views read cut_, so
 * nails cut before an early close stay cut at the next opening. Once none is left, finishing_
 * blocks further cuts while timers close the popup and report the cure.
 */
#include "tools/own/P023.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P023, 23);

namespace {
const engine::Vec2 kHeldOffset{-20, 20};
constexpr const char* kNailPicture = "game/treat/nail/dragonBad01.png";
constexpr const char* kClipperFile = "game/skeleton/clippers/clippers";
}  // namespace

// --- Building ---

void P023::initDisease() {
  PeopleModel* model = getModel();
  if (!model) return;
  for (std::size_t i = 0; i < findBones("nail").size(); ++i) {
    DiseaseSprite* nail = DiseaseSprite::create(kNailPicture, model);
    if (!nail) continue;
    // Bone names count from 1 and nails_ from 0, so nails_[0] sits on "nail1".
    nail->setBoneName("nail" + std::to_string(i + 1));
    nail->update(0);
    model->addChild(nail, kNailZOrder);
    nails_.push_back(nail);
  }
  // cut_ must stay as long as nails_, since the loops below use one index for both.
  cut_.assign(nails_.size(), false);
}

std::string P023::closeUpFile(const std::string& modelName) {
  return "game/json/p23_" + QVUtils::replace(modelName, "Back", "") + ".json";
}

int P023::badNailCount() const {
  int count = 0;
  for (bool done : cut_) count += done ? 0 : 1;
  return count;
}

QVSprite* P023::getCloseUpNail(int index) const {
  // Null doubles as the end mark for the loops over the close-up's nails, so a gap in the layout's
  // numbering would end them early.
  if (!closeUp_ || index < 0) return nullptr;
  return closeUp_->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("nail", index + 1, 2));
}

// --- The clippers on the patient ---

DiseaseSprite* P023::nailUnder(engine::Node* spot) const {
  // Cut nails are passed over even while their marks are still fading. If several touch the spot,
  // the lowest index wins.
  for (std::size_t i = 0; i < nails_.size(); ++i)
    if (!cut_[i] && touching(spot, nails_[i])) return nails_[i];
  return nullptr;
}

engine::Vec2 P023::heldOffset() const { return kHeldOffset; }

void P023::showPickUpTip() {
  for (std::size_t i = 0; i < nails_.size(); ++i) {
    if (cut_[i]) continue;
    showTip(nails_[i]->getPosition() + kTipOffset);
    break;
  }
}

void P023::onHeldMove(const ToolTouch& touch) {
  PBase::onHeldMove(touch);
  if (DiseaseSprite* nail = nailUnder(getHotSpot())) reach(nail);
}

// With the close-up open the plates stay shut when the tool gets home; onCloseUpClosed() or
// reportCure() opens them later.
bool P023::opensPlatesWhenRestored() const { return !closeUp_ || !closeUp_->isOpen(); }

// --- The close-up ---

void P023::onTargetReached(engine::Node*) {
  glideHome();
  // Built once and reused, so each opening has to put the nails, the clipper and the stroke
  // limiter back to their starting state.
  if (!closeUp_) buildCloseUp();
  if (!closeUp_) return;
  showCloseUpNails();
  if (clipper_) clipper_->restoreSavedPosition(0);
  cuts_.reset();
  closeUp_->open();
}

void P023::buildCloseUp() {
  closeUp_ = ToolPopup::create(getRoom(), closeUpFile(getModel()->getModelName()));
  if (!closeUp_) return;
  closeUp_->setOnClosed([this](ToolPopup*) { onCloseUpClosed(); });
  clipper_ = closeUp_->getLayout()->getSubSpriteByKey("clipper");
  touchLayer_ = closeUp_->getLayout()->getSubNodeByKey("touchLayer");
  // Saved before any nail has fallen, so showCloseUpNails() can undo a fall.
  for (int i = 0; getCloseUpNail(i); ++i) getCloseUpNail(i)->saveCurrentPosition();
  if (!clipper_) return;
  clipper_->setOnTouchAble(this, &P023::onClipperTouchAble);
  clipper_->setOnMoving(nullptr, &P023::onClipperMoving);
  clipper_->moveAble = true;
  clipper_->saveCurrentPosition();
  closeUp_->raiseAboveDialog("clipper");
  std::string file = kClipperFile;
  clipperSkeleton_ = QVSkeletonAnimation::createWithFile(file + ".json", file + ".atlas", kClipperScale);
  if (!clipperSkeleton_) return;
  engine::Size size = clipper_->getContentSize();
  clipperSkeleton_->setPosition({size.width / 2, size.height / 2});
  clipper_->addChild(clipperSkeleton_);
}

// The long nails the patient still has, back in their places; the others and any beyond it hidden.
void P023::showCloseUpNails() {
  for (int i = 0; QVSprite* nail = getCloseUpNail(i); ++i) {
    bool bad = static_cast<std::size_t>(i) < nails_.size() && !cut_[static_cast<std::size_t>(i)];
    // A fall may still be running from the last visit; it has to stop before the position is
    // restored, or it would carry the nail off again.
    nail->stopAllActions();
    nail->setVisible(bad);
    nail->restoreSavedPosition(0);
    nail->setRotation(0);
  }
}

int P023::closeUpNailUnder(engine::Node* spot) const {
  for (std::size_t i = 0; i < nails_.size(); ++i) {
    if (cut_[i]) continue;
    QVSprite* nail = getCloseUpNail(static_cast<int>(i));
    if (nail && nail->isVisible() && touching(spot, nail)) return static_cast<int>(i);
  }
  return -1;
}

void P023::onClipperTouchAble(engine::Node* node, void*) { node->stopAllActions(); }

void P023::onClipperMoving(engine::Node*, void*) {
  if (finishing_ || !closeUp_->isOpen()) return;
  // Without a "touchLayer" in the layout, the whole clipper cuts.
  int index = closeUpNailUnder(touchLayer_ ? touchLayer_ : clipper_);
  // The limiter is asked only when a nail is under the edge, so moving over empty space doesn't
  // use up a cut.
  if (index >= 0 && cuts_.pass()) cutNail(static_cast<std::size_t>(index));
}

void P023::cutNail(std::size_t index) {
  // Marked at once rather than when the nail drops 0.3 s later, so the next drag step can't cut
  // the same nail again.
  cut_[index] = true;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p23_1");
  if (clipperSkeleton_) clipperSkeleton_->playAnimation("aniAction", false);
  callLater(kFallDelay, [this, index] { dropNail(index); });
  if (badNailCount() > 0) return;
  // After the last cut the nail starts to fall at 0.3 s and the close comes at 1.3 s, before the 2
  // s fall has ended.
  finishing_ = true;
  callLater(kCloseDelay, [this] { closeUp_->close(); });
}

// The cut nail falls off the paw, turning; its mark on the patient fades away.
void P023::dropNail(std::size_t index) {
  if (QVSprite* nail = getCloseUpNail(static_cast<int>(index))) {
    nail->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kFallSeconds, {0, -kFallDistance}),
                              engine::RotateBy::create(kFallSeconds, kFallTurn)),
        engine::Hide::create()));
  }
  // The timer belongs to the tool, not the popup, so the mark fades even if the close-up was
  // closed after the cut.
  DiseaseSprite* mark = nails_[index];
  mark->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
  playFinishOneTreatAni(mark);
}

void P023::onCloseUpClosed() {
  // An early close gives the plates back here; after the last cut they stay shut until the cure is
  // reported.
  if (!finishing_) {
    getRoom()->setAllPlateEnable();
    return;
  }
  callLater(kReportDelay, [this] { reportCure(); });
}

void P023::reportCure() {
  // A tool already completed isn't reported a second time.
  if (getIsCompleted()) return;
  getRoom()->setAllPlateEnable();
  playFinishAllTreatAni(nails_.empty() ? engine::Vec2{} : nails_.front()->getPosition());
}
