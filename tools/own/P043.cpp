/*
 * Runs a treatment in two steps at one spot on the patient: an empty syringe draws blood there,
 * then a second syringe brings the medicine. Contact of the first syringe starts drawBlood; from
 * there timed actions and a delayed call lead past the board with its rolling numbers to the
 * medicine, which the player drags to the same spot. stage_ keeps blood from being drawn twice,
 * while the medicine's enabled flag decides which touches count. finishCure ends the sequence: it
 * empties the first syringe, opens the plates and reports the cure.
 */
#include "tools/own/P043.h"

#include "app/SoundConfig.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LabelTTF.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"

MIBBO_REGISTER_TOOL(P043, 43);

namespace {
constexpr int kBoardZOrder = 15;
constexpr int kMedicineZOrder = 12;
constexpr const char* kRollKey = "roll";
const engine::Vec2 kNeedleIn{55, 55};      // syringe minus arm (room layout) once the needle is in
const engine::Vec2 kWithdraw{50, -50};
const engine::Vec2 kMedicineBeside{280, -110};  // on the bed, from the arm

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// A layout node moved to the room's layout, hidden, at z.
QVSprite* takeToRoom(QVLayerJson* from, const std::string& key, QVLayerJson* room, int z) {
  QVSprite* node = from->getSubSpriteByKey(key);
  if (!node) return nullptr;
  // The old parent may hold the last reference, so the node is retained until the room has taken
  // it over. Removal without cleanup keeps its actions and callbacks.
  node->retain();
  node->removeFromParentAndCleanup(false);
  room->addChild(node, z);
  node->release();
  node->setVisible(false);
  return node;
}
}  // namespace

// --- Building ---

bool P043::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  QVLayer* icon = getIcon();
  blood_ = getToolLayout()->getSubNodeByKey("liquid_s");
  plunger_ = getToolLayout()->getSubNodeByKey("push_s");
  // Zero width is the empty barrel: drawBlood grows it to 1 and finishCure sets it back to 0.
  if (blood_) blood_->setScaleX(0);
  // Saved before the plunger ever moves, because drawBlood shifts it by a relative 40 and
  // finishCure returns it to this place.
  if (QVBase* push = QVBase::convertToQVBase(plunger_)) push->saveCurrentPosition();
  icon->saveCurrentRotate();
  setupBoard();
  setupMedicine();
  return true;
}

void P043::initDisease() {
  // rfind with position 0 can match only at the start of the name, so this is a prefix test.
  // Without a model the patient counts as a wolf.
  vampire_ = getModel() && getModel()->getModelName().rfind("vampire", 0) == 0;
}

void P043::setupBoard() {
  QVLayerJson* room = getRoom()->getLayout();
  board_ = takeToRoom(getToolLayout(), vampire_ ? "item_Vampire" : "item_Wolf", room, kBoardZOrder);
  if (!board_) return;
  warning_ = QVSprite::create("game/ui/WARNING.png");
  if (!warning_) return;
  board_->saveCurrentScale();  // the board keeps its layout place above the patient
  engine::Size size = board_->getContentSize();
  // In the board's own space: 70 beyond its right edge at half its height. A board of 300 x 200
  // puts the sign at (370, 100).
  warning_->setPosition({size.width + 70, size.height / 2});
  warning_->setVisible(false);
  board_->addChild(warning_, 5);
}

void P043::setupMedicine() {
  QVLayerJson* room = getRoom()->getLayout();
  const char* key = vampire_ ? "syringe_vampire" : "syringe_wolf";
  medicine_ = takeToRoom(getToolLayout(), key, room, kMedicineZOrder);
  if (!medicine_) return;
  medicine_->setOnTouchAble(this, &P043::onMedicineTouchAble);
  medicine_->setOnWillMoveTo(nullptr, &P043::onMedicineWillMoveTo);
  medicine_->setOnTouchEnded(nullptr, &P043::onMedicineTouchEnded);
  medicine_->moveAble = true;
  medicine_->setRelativeMove(true);
}

engine::LabelTTF* P043::getValue(int index) const {
  std::string key = std::string(vampire_ ? "vampire" : "wolf") + "Value" + std::to_string(index + 1);
  return getToolLayout()->getSubLabelByKey(key);
}

// --- The arm ---

bool P043::hasTarget() const {
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  return skeleton && skeleton->findBone("syringe");
}

engine::Rect P043::targetRect() const {
  if (!hasTarget()) return {};
  // The skeleton answers in its parent's space, the patient's.
  PeopleModel* model = getModel();
  engine::Vec2 bone = model->convertToWorldSpace(model->getSkeleton()->getBoneWorldPosition("syringe"));
  // The bone is the centre of the square: a bone at (400, 300) gives an origin of (350, 250) and a
  // far corner of (450, 350).
  return {bone - engine::Vec2{kTargetSize, kTargetSize} * 0.5f, {kTargetSize, kTargetSize}};
}

// Goes through world space, since the target hangs on the patient while the medicine moves in the
// room layout's coordinates.
engine::Vec2 P043::targetInRoom() const {
  engine::Rect target = targetRect();
  engine::Vec2 middle = target.origin + engine::Vec2{target.size.width, target.size.height} * 0.5f;
  return getRoom()->getLayout()->convertToNodeSpace(middle);
}

// --- The empty syringe ---

void P043::showPickUpTip() {
  if (hasTarget() && stage_ == kNothingDrawn)
    showTip(getModel()->getSkeleton()->getBoneWorldPosition("syringe") + kTipOffset);
}

engine::Node* P043::findTarget() {
  bool reachesArm = stage_ == kNothingDrawn && hasTarget() && reaches(worldRect(getHotSpot()), targetRect());
  return reachesArm ? getModel() : nullptr;
}

// The needle in the arm (the plates shut until the cure); the plunger pulls back while the barrel
// fills with blood.
void P043::drawBlood() {
  // Set first, so that findTarget returns null from here on and the drawing cannot start again.
  stage_ = kBloodDrawn;
  QVLayer* icon = getIcon();
  playSound("sfx_p43_1");
  std::vector<engine::FiniteTimeAction*> steps{engine::MoveTo::create(0.2f, targetInRoom() + kNeedleIn)};
  steps.push_back(engine::DelayTime::create(kDrawSeconds));
  steps.push_back(engine::CallFunc::create([this] {
    restoreToolStatus(getIcon());
    showBoard();
  }));
  icon->runAction(engine::Sequence::create(steps));
  // Blood and plunger wait out the 0.2 s the icon needs to reach the arm, so that all three finish
  // together at 1.7 s.
  auto afterSnap = [](engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(0.2f), action);
  };
  if (blood_) blood_->runAction(afterSnap(engine::ScaleTo::create(kDrawSeconds, 1, 1)));
  if (plunger_) plunger_->runAction(afterSnap(engine::MoveBy::create(kDrawSeconds, {kPlungerTravel, 0})));
  // Counted from the contact: 0.2 + 1.5 + 6 = 7.7 s. The board appears at 1.7 s and its numbers
  // stop about 2 s later, which leaves roughly 4 s to read the warning.
  callLater(0.2f + kDrawSeconds + kMedicineDelay, [this] { showMedicine(); });
}

// --- The test board ---

void P043::showBoard() {
  if (!board_) return;
  board_->setScale(0);
  board_->setVisible(true);
  board_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, board_->getSavedScale())));
  rolled_ = 0;
  schedule(kRollKey, [this](float dt) { rolled_ += dt; rollValues(); }, kRollInterval);
  resumeSchedulerAndActions();
}

// Runs at each tick of the roll and replaces all the numbers; the last ones drawn stay on the
// board. With ticks of 0.06 s the limit of 2 s is passed at the 34th (2.04 s).
void P043::rollValues() {
  for (int i = 0; i < kValueCount; ++i) {
    engine::LabelTTF* value = getValue(i);
    if (value) value->setString(std::to_string(100 + QVUtils::randomInt(900)));  // three digits
  }
  if (rolled_ < kRollSeconds) return;
  // Stopped before the warning, so that its sound and pulse start only once.
  unschedule(kRollKey);
  showWarning();
}

void P043::showWarning() {
  playSound("sfx_p43_3");
  if (!warning_) return;
  warning_->setVisible(true);
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.2f),
                                         engine::ScaleTo::create(0.25f, 1));
  warning_->runAction(engine::RepeatForever::create(pulse));
}

// --- The medicine ---

void P043::showMedicine() {
  if (board_)
    board_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0), engine::Hide::create()));
  if (warning_) warning_->stopAllActions();
  // With no syringe to drag, the cure is completed at once; otherwise the plates would stay shut.
  if (!medicine_) {
    finishCure();
    return;
  }
  medicine_->setPosition(targetInRoom() + kMedicineBeside);
  // Position and z-order are saved as the resting state, to which onMedicineTouchEnded returns a
  // syringe dropped short of the arm.
  medicine_->saveCurrentPosition();
  medicine_->saveCurrentZOrder();
  medicine_->setScale(0);
  medicine_->setVisible(true);
  medicine_->setEnabled(true, false);
  medicine_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1)));
  showTipInScene(targetInRoom() + kTipOffset);
}

void P043::onMedicineTouchAble(engine::Node* node, void*) {
  if (!medicine_->isEnabled()) return;
  // A touch may come during the pop-in, so the growth is stopped and the full size set by hand.
  node->stopAllActions();
  node->setScale(1);
  playSound("sfx_general_2");
  medicine_->setZOrder(kHeldZOrder);
}

bool P043::onMedicineWillMoveTo(engine::Node*, void*) {
  if (!medicine_->isEnabled()) return false;
  // Checked on each move, so the injection starts on contact without waiting for the finger to
  // lift. Returning false refuses the move, leaving the syringe to inject's own action.
  if (!worldRect(medicine_).intersectsRect(targetRect())) return true;
  inject();
  return false;
}

void P043::onMedicineTouchEnded(engine::Node*, void*) {
  if (!medicine_->isEnabled()) return;
  // Disabled for the 0.3 s flight home: a touch on the way would stop all actions, including the
  // one that restores the z-order and enables the syringe again.
  medicine_->setEnabled(false, false);
  medicine_->restoreSavedPosition(0.3f);
  auto* back = engine::CallFunc::create([this] {
    medicine_->restoreSavedZOrder();
    medicine_->setEnabled(true, false);
  });
  medicine_->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), back));
}

// The needle in, the medicine given, the syringe withdrawn and gone.
void P043::inject() {
  // Later moves and the lifting of the finger now return early, so the syringe isn't sent home in
  // the middle of the injection. The cure follows after 0.2 + 1 + 0.5 = 1.7 s.
  medicine_->setEnabled(false, false);
  medicine_->stopAllActions();
  hideTip();
  playSound("sfx_p43_4");
  medicine_->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.2f, targetInRoom() + kNeedleIn), engine::DelayTime::create(kInjectSeconds),
      engine::Spawn::create(engine::MoveBy::create(0.5f, kWithdraw), engine::FadeOut::create(0.5f)),
      engine::Hide::create(), engine::CallFunc::create([this] { finishCure(); })));
}

void P043::finishCure() {
  stage_ = kCured;
  if (blood_) blood_->setScaleX(0);
  if (QVBase* push = QVBase::convertToQVBase(plunger_)) push->restoreSavedPosition(0);
  getRoom()->setAllPlateEnable();
  engine::Vec2 world = targetRect().origin + engine::Vec2{kTargetSize, kTargetSize} * 0.5f;
  playFinishAllTreatAni(getModel()->convertToNodeSpace(world));
}
