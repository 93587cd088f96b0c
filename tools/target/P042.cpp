/*
 * Leads the player through two passes over the same places in a close-up, first with the pen, then
 * with the box. phase_ decides which instrument answers to touch, and stateOf_, parallel to
 * pimples_, decides which places it still finds. Each move event treats at most one place; when a
 * counter reaches the number of places, treatPimple calls startCream and creamPlace calls finish.
 * Closing the close-up resets none of this, so reopening it goes on from there; closing it in
 * kDone reports the cure.
 */
#include "tools/target/P042.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/ToolPopup.h"

MIBBO_REGISTER_TOOL(P042, 42);

namespace {
constexpr float kToCheekSeconds = 0.2f;
enum PlaceState { kPimple = 0, kShadow = 1, kCreamed = 2 };

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// --- Building ---

void P042::initDisease() {
  PeopleModel* model = getModel();
  QVSkeletonAnimation* skeleton = model ? model->getSkeleton() : nullptr;
  for (const char* bone : {"acne1", "acne2"}) {
    DiseaseSprite* mark = skeleton && skeleton->findBone(bone)
                              ? DiseaseSprite::create("game/treat/acne/acne.png", model) : nullptr;
    // A character without one of the bones gets fewer marks, so marks_ may hold two, one or none.
    if (!mark) continue;
    mark->setBoneName(bone);
    mark->update(0);
    model->addChild(mark, kMarkZOrder);
    marks_.push_back(mark);
  }
}

bool P042::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  closeup_ = ToolPopup::create(room, kCloseupFile);
  // Without a close-up the tool still initialises, but findTarget then gives no mark.
  if (!closeup_) return true;
  closeup_->setOnClosed([this](ToolPopup*) { onCloseupClosed(); });
  QVLayerJson* layout = closeup_->getLayout();
  for (int n = 1; n <= kPimplePlaces; ++n)
    if (QVSprite* place = layout->getSubSpriteByKey(QVUtils::stringAddInt("acne", n, 2))) pimples_.push_back(place);
  stateOf_.assign(pimples_.size(), kPimple);
  pen_ = layout->getSubSpriteByKey("antiacne");
  box_ = layout->getSubSpriteByKey("box");
  initInstrument(pen_, "antiacne");
  initInstrument(box_, "box");
  // Must come after initInstrument has saved the working position: a box saved at y 500 waits at
  // 100, and restoring brings it up to 500.
  if (box_) box_->setPosition(box_->getSavedPosition() - engine::Vec2{0, kSlideDrop});
  return true;
}

void P042::initInstrument(QVSprite* instrument, const char* key) {
  if (!instrument) return;
  instrument->saveCurrentPosition();
  instrument->setOnTouchAble(this, &P042::onInstrumentTouchAble);
  instrument->setOnWillMoveTo(nullptr, &P042::onInstrumentWillMoveTo);
  instrument->setOnTouchEnded(nullptr, &P042::onInstrumentTouchEnded);
  instrument->moveAble = true;
  closeup_->raiseAboveDialog(key);
}

// --- On the patient ---

engine::Node* P042::findTarget() {
  if (phase_ == kDone || !closeup_) return nullptr;
  for (DiseaseSprite* mark : marks_)
    if (touching(getHotSpot(), mark)) return mark;
  return nullptr;
}

engine::Node* P042::tipTarget() { return marks_.empty() ? nullptr : marks_.front(); }

void P042::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), kToCheekSeconds);
  closeup_->open();
}

// --- In the close-up ---

QVSprite* P042::getActiveInstrument() const {
  if (phase_ == kPimples) return pen_;
  return phase_ == kCream ? box_ : nullptr;
}

engine::Node* P042::spotOf(QVSprite* instrument) const {
  return hotSpotOf(instrument);
}

void P042::onInstrumentTouchAble(engine::Node* node, void* data) {
  if (node != getActiveInstrument()) return;
  // Ends a glide home that is still running, which would pull against the finger.
  node->stopAllActions();
  node->setPosition(touchInParent(node, static_cast<engine::Touch*>(data)));
}

bool P042::onInstrumentWillMoveTo(engine::Node* node, void* data) {
  auto* instrument = static_cast<QVSprite*>(node);
  if (instrument != getActiveInstrument()) return false;
  instrument->setPosition(touchInParent(instrument, touchOfEvent(data)));
  QVSprite* place = placeUnder(instrument);
  if (!place) return false;
  if (instrument == pen_) treatPimple(place);
  else creamPlace(place);
  return false;
}

void P042::onInstrumentTouchEnded(engine::Node* node, void*) {
  // After the last pimple the phase has already changed, so lifting the finger does not call the
  // pen back from its slide.
  if (node != getActiveInstrument()) return;
  static_cast<QVSprite*>(node)->restoreSavedPosition(kGlideSeconds);
}

QVSprite* P042::placeUnder(QVSprite* instrument) const {
  // The pen looks for untouched places and the box only for treated ones, so a place already
  // handled is passed over and counted once per pass.
  int wanted = instrument == pen_ ? kPimple : kShadow;
  engine::Rect spot = worldRect(spotOf(instrument));
  for (std::size_t i = 0; i < pimples_.size(); ++i)
    if (stateOf_[i] == wanted && reaches(spot, worldRect(pimples_[i]))) return pimples_[i];
  return nullptr;
}

void P042::treatPimple(QVSprite* place) {
  auto at = static_cast<std::size_t>(std::find(pimples_.begin(), pimples_.end(), place) - pimples_.begin());
  stateOf_[at] = kShadow;
  place->loadSpriteTexture(kShadowFile, false);
  playSound("sfx_p42_1");
  playFinishOneTreatAni(place);
  // Compared with the places found, not with kPimplePlaces, so a layout with fewer still reaches
  // the cream: with 4 places the fourth starts it.
  if (++treated_ == static_cast<int>(pimples_.size())) startCream();
}

// The pen slides away and the cream box comes up in its place.
void P042::startCream() {
  phase_ = kCream;
  pen_->stopAllActions();
  pen_->runAction(engine::MoveTo::create(kSlideSeconds, pen_->getSavedPosition() - engine::Vec2{0, kSlideDrop}));
  if (!box_) return;
  box_->stopAllActions();
  box_->restoreSavedPosition(kSlideSeconds);
}

void P042::creamPlace(QVSprite* place) {
  auto at = static_cast<std::size_t>(std::find(pimples_.begin(), pimples_.end(), place) - pimples_.begin());
  stateOf_[at] = kCreamed;
  place->loadSpriteTexture(kCreamFile, false);
  playSound("sfx_p42_2");
  if (++creamed_ == static_cast<int>(pimples_.size())) finish();
}

void P042::finish() {
  phase_ = kDone;
  playSound("sfx_p42_3");
  // The phase is already kDone, so onInstrumentTouchEnded would ignore the box; it is sent home
  // from here instead.
  box_->restoreSavedPosition(kGlideSeconds);
  callLater(kCloseDelay, [this] { closeup_->close(); });
}

void P042::onCloseupClosed() {
  // kDone is set with the last dab, so a close-up closed during the delay counts as well.
  if (phase_ == kDone) {
    for (DiseaseSprite* mark : marks_) {
      mark->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
      playFinishOneTreatAni(mark);
    }
    if (!marks_.empty()) playFinishAllTreatAni(marks_.front()->getPosition());
  }
  releasePatient();
  glideHome();
}
