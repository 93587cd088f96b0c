/*
 * Drives a treatment that happens inside a close-up. initDisease puts the anchor on the patient,
 * and initTool builds the close-up and then takes the marks and the instrument from its layout.
 * Dropping the icon on the anchor opens it; the touch handlers there only place the instrument,
 * and subclasses work on the marks through the pressed, moved and released hooks. The marks report
 * the last cure to onAllClean, which sets cured_ and closes the close-up later, while
 * onCloseupClosed ends each opening, cured or not.
 */
#include "tools/target/CloseupRubTool.h"

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/parts/ToolPopup.h"

namespace {
constexpr const char* kAnchorFile = "game/treat/bigSwallow/bigSwallow01.png";
constexpr float kToMouthSeconds = 0.2f;
}  // namespace

CloseupRubTool::CloseupRubTool(float floor, std::string anchorBone, std::string instrumentKey)
    : PBase(floor), anchorBone_(std::move(anchorBone)), instrumentKey_(std::move(instrumentKey)) {
  getMarks().setOnAllCured([this](engine::Node*) { onAllClean(); });
}

// --- Building ---

void CloseupRubTool::initDisease() {
  PeopleModel* model = getModel();
  anchor_ = model ? DiseaseSprite::create(kAnchorFile, model) : nullptr;
  if (!anchor_) return;
  anchor_->setBoneName(anchorBone_);
  anchor_->update(0);
  anchor_->setOpacity(0);  // only its place and size count
  model->addChild(anchor_, kAnchorZOrder);
}

bool CloseupRubTool::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  closeup_ = ToolPopup::create(room, closeupFile());
  // The tool still counts as set up without a close-up, but findTarget then refuses the anchor.
  if (!closeup_) return true;
  closeup_->setOnClosed([this](ToolPopup*) { onCloseupClosed(); });
  initMarks(closeup_->getLayout());
  initInstrument(closeup_->getLayout());
  return true;
}

void CloseupRubTool::initInstrument(QVLayerJson* closeup) {
  instrument_ = closeup->getSubSpriteByKey(instrumentKey_);
  if (!instrument_) return;
  instrument_->saveCurrentPosition();
  instrument_->saveCurrentZOrder();
  instrument_->setOnTouchAble(this, &CloseupRubTool::onInstrumentTouchAble);
  instrument_->setOnWillMoveTo(nullptr, &CloseupRubTool::onInstrumentWillMoveTo);
  instrument_->setOnTouchEnded(nullptr, &CloseupRubTool::onInstrumentTouchEnded);
  instrument_->moveAble = true;
  // Without this the dialog's content would take the touches before the instrument.
  closeup_->raiseAboveDialog(instrumentKey_);
}

engine::Node* CloseupRubTool::getInstrumentSpot() const {
  return hotSpotOf(instrument_);
}

engine::Node* CloseupRubTool::markUnderInstrument() const {
  engine::Node* spot = getInstrumentSpot();
  return spot ? getMarks().markAt(worldRect(spot)) : nullptr;
}

// --- On the patient ---

engine::Node* CloseupRubTool::findTarget() {
  if (cured_ || !closeup_ || !touching(getHotSpot(), anchor_)) return nullptr;
  return anchor_;
}

engine::Node* CloseupRubTool::tipTarget() { return anchor_; }

void CloseupRubTool::onTargetReached(engine::Node* target) {
  moveIconTo(positionInRoom(target), kToMouthSeconds);
  closeup_->open();
}

// --- In the close-up ---

void CloseupRubTool::onInstrumentTouchAble(engine::Node*, void* data) {
  if (!instrument_->isEnabled() || cured_) return;
  instrument_->stopAllActions();
  // Moved to the finger before the hook runs, so a subclass that calls markUnderInstrument() there
  // tests the new place.
  instrument_->setPosition(touchInParent(instrument_, static_cast<engine::Touch*>(data)));
  onInstrumentPressed();
}

bool CloseupRubTool::onInstrumentWillMoveTo(engine::Node*, void* data) {
  if (!instrument_->isEnabled() || cured_) return false;
  instrument_->setPosition(touchInParent(instrument_, touchOfEvent(data)));
  onInstrumentMoved();
  return false;
}

void CloseupRubTool::onInstrumentTouchEnded(engine::Node*, void*) {
  onInstrumentReleased();
  instrument_->restoreSavedPosition(kGlideSeconds);
}

void CloseupRubTool::onAllClean() {
  // Set before the delay: presses and moves are ignored while the last mark fades, and
  // onCloseupClosed reads it to report the cure.
  cured_ = true;
  // Ends the stroke even if the finger is still down. Lifting it later calls the hook again, so an
  // override must bear a second call.
  onInstrumentReleased();
  callLater(kCloseDelay, [this] { closeup_->close(); });
}

void CloseupRubTool::onCloseupClosed() {
  if (instrument_) instrument_->restoreSavedPosition(0);
  // Closing early skips the report, but the patient is still released and the icon still goes
  // home.
  if (cured_ && anchor_) playFinishAllTreatAni(anchor_->getPosition());
  releasePatient();
  glideHome();
}
