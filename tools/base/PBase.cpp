/*
 * Turns the touches on a plate into the movements of one icon, with `held_` deciding whether a
 * touch still counts. pickUp sets the flag, and both ways out clear it first: letGo sends the icon
 * home, while reach hands over to the tool's own treatment. Every glide home passes through
 * restoreToolStatus and glideBack, which rely on the place, scale and z-order that initTool saved.
 * The cure path ends in playFinishAllTreatAni, whose completed flag silences later tips and
 * reactions. The remaining functions convert positions between node spaces through world space.
 */
#include "tools/base/PBase.h"

#include <cstdio>
#include <utility>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/QVTouchEvent.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRoom.h"

namespace {
constexpr float kTipRotation = -45;
constexpr int kTickZOrder = 7;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }
}  // namespace

// The parent is tested before anything is created, so a null parent and a file that fails to load
// both end in null and callers need no checks of their own.
engine::ParticleSystem* PBase::addParticles(const char* file, engine::Node* parent, engine::Vec2 point,
                                            int zOrder, float seconds) {
  engine::ParticleSystem* particles = parent ? engine::ParticleSystem::create(file) : nullptr;
  if (!particles) return nullptr;
  particles->setAutoRemoveOnFinish(true);
  particles->setPosition(point);
  parent->addChild(particles, zOrder);
  if (seconds <= 0) return particles;
  // Stopping only ends the emission. Particles already in the air live on, and the auto-remove
  // flag set above takes the node away after the last one.
  auto stop = [](engine::Node* node) { static_cast<engine::ParticleSystem*>(node)->stopSystem(); };
  particles->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                engine::CallFuncN::create(stop)));
  return particles;
}

// The callback captures `this`, which holds because `marks_` is a member and is destroyed with the
// tool.
PBase::PBase(float markFloor) : marks_(this, markFloor) {
  marks_.setOnAllCured([this](engine::Node* last) { reportCure(last); });
}

bool PBase::init() {
  if (!QVLayer::init()) return false;
  moveStatus_ = 0;
  setIsCompleted(false);
  QVUtils::randomize();
  // This asks getToolNo, which is pure virtual here, so it belongs in init and could not run from
  // the constructor.
  loadEffect();
  return true;
}

// Only the two objects retained here are released. The icon belongs to the room's layout and the
// rest mark to the icon, so neither pointer is owned.
PBase::~PBase() {
  if (tipArrow_) tipArrow_->release();
  if (toolLayout_) toolLayout_->release();
}

PeopleModel* PBase::getModel() const { return room_ ? room_->getModel() : nullptr; }

// setStartPoint must come before this call, because the start point becomes the saved position
// that later glides return to. On failure `room_` stays null, so getModel gives null as well; the
// layout stays retained until the destructor.
bool PBase::initTool(ToolRoom* room) {
  const std::string file = layoutFileOf(getToolNo());
  toolLayout_ = QVLayerJson::create(file);
  if (toolLayout_) toolLayout_->retain();
  icon_ = toolLayout_ ? toolLayout_->getSubLayerByKey(kIconKey) : nullptr;
  if (!icon_ || !room || !room->getLayout()) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "initTool: no icon or room for", file.c_str());
    return false;
  }
  icon_->setPosition(startPoint_);
  icon_->saveCurrentPosition();
  icon_->saveCurrentScale();
  icon_->setVisible(true);
  // Removal from the old parent could drop the last reference, so the icon is held across the move
  // and released once the room's layout owns it.
  icon_->retain();
  icon_->removeFromParentAndCleanup(false);
  QVLayerJson* layout = room->getLayout();
  layout->addSubNode(QVUtils::stringAddInt(kIconKey, getToolNo(), 2), icon_);
  layout->addChild(icon_, kIconZOrder);
  icon_->release();
  // addChild has just set the z-order, so it can be saved only now. Saved with the position and
  // scale above, it would be the value from the tool's own layout.
  icon_->saveCurrentZOrder();
  icon_->setRelativeMove(true);
  // The room has to be stored before the two init calls below, since getModel finds the patient
  // through it.
  room_ = room;
  restMark_ = icon_->getChildByTag(kRestMarkTagBase + getToolNo());
  initTip();
  initDisease();
  return true;
}

QVSprite* PBase::makeTipArrow() {
  QVSprite* arrow = QVSprite::create(kTipFile);
  if (!arrow) return nullptr;
  arrow->setRotation(kTipRotation);
  arrow->setVisible(false);
  return arrow;
}

// Without a patient the arrow stays alive but has no parent; showTip attaches it later to the
// parent it is given.
void PBase::initTip() {
  tipArrow_ = makeTipArrow();
  if (!tipArrow_) return;
  tipArrow_->retain();
  if (getModel()) getModel()->addChild(tipArrow_, kTipZOrder);
}

// --- The life cycle ---

void PBase::onToolTouchAble(engine::Node*, const ToolTouch& touch) {
  if (!isTappedNotHeld()) return pickUp(touch);
  liftFromPlate();
  onTapped();
}

bool PBase::onToolWillMoveTo(engine::Node*, const ToolTouch& touch) {
  if (held_) onHeldMove(touch);
  return false;
}

void PBase::onToolTouchEnded(engine::Node*, const ToolTouch&) {
  if (held_) onDrop();
}

// The target is tested with the icon where the previous move left it, while rubbing uses the new
// position. Once reach has run, `held_` is false and further moves of the same finger are ignored.
void PBase::onHeldMove(const ToolTouch& touch) {
  if (engine::Node* target = findTarget()) return reach(target);
  followFinger(touch);
  rubUnderHotSpot();
}

void PBase::onDrop() {
  if (engine::Node* target = dropTarget()) reach(target);
  else if (platesShutOnTheWayHome()) letGoWithPlatesShut();
  else letGo();
}

void PBase::rubUnderHotSpot() {
  if (engine::Node* mark = markUnder(worldRect(getHotSpot()))) rub(mark);
  else rubNothing();
}

engine::Node* PBase::tipTarget() { return marks_.empty() ? nullptr : marks_.marks().front(); }

// A node's position is in its parent's space, so the arrow is placed under that same parent. A
// target that has no parent gets no tip.
void PBase::showPickUpTip() {
  if (engine::Node* target = tipTarget(); target && target->getParent())
    showTip(target->getPosition() + kTipOffset, target->getParent());
}

void PBase::pickUp(const ToolTouch& touch) {
  pickUpIcon(touch, heldPoseKey(), heldOffset(), heldZOrder());
  held_ = true;
  if (holdsPatientStill() && getModel()) getModel()->playIdleWithoutSpecial();
  if (zoomsWhileHeld()) room_->sceneZoomIn();
  showPickUpTip();
  onPickedUp();
}

// `held_` is cleared first, so onLetGo already sees isHeld() as false. hideTip comes before the
// new tip to reset a pulse cut off halfway. The drop is judged before the glide home starts, while
// the hot spot is still where the finger left it.
void PBase::letGo() {
  held_ = false;
  onLetGo();
  hideTip();
  showPickUpTip();  // let go before its cure is done, the tool shows again where it works
  if (zoomsWhileHeld()) room_->sceneZoomOut();
  if (holdsPatientStill()) releasePatient();
  reactToDrop();
  glideHome();
}

void PBase::reactToDrop() {
  engine::Rect spot = worldRect(getHotSpot());
  if (getModel() && !getIsCompleted()) getModel()->reactToTouch({spot.midX(), spot.midY()});
}

// The plates open again in restoreToolStatus only if opensPlatesWhenRestored says so. By default
// that follows platesShutOnTheWayHome, so a tool calling this directly without either hook has to
// open them itself.
void PBase::letGoWithPlatesShut() {
  room_->setAllPlateDisable();
  letGo();
}

// Unlike letGo, this does not zoom out, free the patient, call onLetGo or send the icon home.
// Those steps are left to onTargetReached, and the icon stays disabled until something such as
// glideBack enables it.
void PBase::reach(engine::Node* target) {
  held_ = false;
  room_->setAllPlateDisable();
  icon_->setEnabled(false, true);
  icon_->stopAllActions();
  hideTip();
  onTargetReached(target);
}

void PBase::releasePatient() {
  if (getModel()) getModel()->allowSpeciel();
}

void PBase::liftFromPlate() {
  if (restMark_) restMark_->setVisible(false);
  playSound("sfx_general_2");
}

// A node that is not a framework node is ignored without a sound or a callback. Otherwise the
// plates open before onToolRestored runs, so that hook can still shut them again.
void PBase::restoreToolStatus(engine::Node* node, float duration) {
  QVBase* base = QVBase::convertToQVBase(node);
  if (!base) return;
  playSound("sfx_general_3");
  glideBack(base, duration, [this, node] {
    moveStatus_ = 0;
    if (restMark_) restMark_->setVisible(true);
    if (opensPlatesWhenRestored()) room_->setAllPlateEnable();
    onToolRestored(node);
  });
}

// The ending is an action on the same node. Stopping the node's actions during the glide therefore
// also drops it: the part stays disabled, keeps its raised z-order, and `then` never runs.
void PBase::glideBack(QVBase* part, float seconds, std::function<void()> then) {
  engine::Node* node = part->nodeInstance();
  node->stopAllActions();
  part->setEnabled(false, true);
  part->restoreSavedPosition(seconds);
  part->restoreSavedRotate(seconds);
  part->restoreSavedScale(seconds);
  // The glides above are actions too; the end runs alongside them.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                           engine::CallFunc::create([part, then = std::move(then)] {
                                             // Restored only on landing, so the part stays in
                                             // front of the room while it travels.
                                             part->restoreSavedZOrder();
                                             part->setEnabled(true, true);
                                             if (then) then();
                                           })));
}

void PBase::showTip(engine::Vec2 point) { showTip(point, getModel()); }

void PBase::showTipInScene(engine::Vec2 point) {
  showTip(point, room_ ? room_->getLayout() : nullptr);
}

// Moving the arrow to another parent also changes its position, so the point is set afterwards.
// Calling again during a pulse restarts the pulse from the beginning.
void PBase::showTip(engine::Vec2 point, engine::Node* parent) {
  if (getIsCompleted() || !tipArrow_ || !parent) return;
  if (tipArrow_->getParent() != parent) {
    if (tipArrow_->getParent()) layerChange(tipArrow_, parent);
    else parent->addChild(tipArrow_, kTipZOrder);
  }
  tipArrow_->setVisible(true);
  tipArrow_->setPosition(point);
  tipArrow_->stopAllActions();
  // One pulse takes 0.2 + 0.2 s, so three last 1.2 s before the arrow hides.
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                         engine::ScaleTo::create(0.2f, 1.0f));
  tipArrow_->runAction(engine::Sequence::create(engine::Repeat::create(pulse, 3),
                                                engine::Hide::create()));
}

void PBase::hideTip() {
  if (!tipArrow_) return;
  tipArrow_->stopAllActions();
  tipArrow_->setVisible(false);
  // A pulse can be stopped at any scale between 1 and 1.1, and the next tip should not start from
  // there.
  tipArrow_->setScale(1);
}

void PBase::playFinishOneTreatAni(engine::Vec2 point) {
  addParticles("particles/magic6.plist", getModel(), point, kCureParticlesZOrder);
}

// The particles join the node's parent, the space in which the node's position is measured.
void PBase::playFinishOneTreatAni(engine::Node* node) {
  if (!node) return;
  addParticles("particles/magic6.plist", node->getParent(), node->getPosition(), kCureParticlesZOrder);
}

// The report comes first because it marks the tool completed. In the letGo that follows, showTip
// and reactToDrop then do nothing, and the tool simply goes home.
void PBase::reportCure(engine::Node* lastMark) {
  playFinishAllTreatAni(inPatient(lastMark));
  letGo();
}

// A missing node, parent or patient gives the zero point, which callers cannot tell from a real
// position at the patient's origin.
engine::Vec2 PBase::inPatient(engine::Node* node) const {
  if (!node || !node->getParent() || !getModel()) return {};
  return getModel()->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// The mark is not entered in getMarks; a tool that wants it cured by strokes has to list it there
// itself.
DiseaseSprite* PBase::addMark(const std::string& picture, const std::string& bone, int z) {
  DiseaseSprite* mark = getModel() ? DiseaseSprite::create(picture, getModel()) : nullptr;
  if (!mark) return nullptr;
  mark->setBoneName(bone);
  mark->update(0);  // on the bone from the first frame
  getModel()->addChild(mark, z);
  return mark;
}

// The point is in the room layout's space because the icon is a child of that layout. Actions
// already running on the icon are not stopped.
void PBase::moveIconTo(engine::Vec2 roomPoint, float seconds) {
  icon_->runAction(engine::MoveTo::create(seconds, roomPoint));
}

void PBase::playFinishAllTreatAni(engine::Vec2 point) {
  addParticles("particles/magic2.plist", getModel(), point, kCureParticlesZOrder);
  if (getModel()) getModel()->playHappyAni();
  if (room_) room_->playRecordAni();
  playPlateCorrectAni();
  // The flag must be set before the room checks whether all cures are finished, or this one would
  // not yet count as done.
  setIsCompleted(true);
  if (room_) room_->checkIsFinishAllCure();
}

void PBase::playPlateCorrectAni() {
  QVLayerJson* room = room_ ? room_->getLayout() : nullptr;
  QVSprite* tick = room ? room->getSubSpriteByKey(QVUtils::stringAddInt("correct", plateNumber_, 2))
                        : nullptr;
  if (!tick) return;
  if (tick->getParent() != room) layerChange(tick, room);
  tick->setZOrder(kTickZOrder);
  // The saved scale is used because the current one may be mid-animation. With a saved scale of
  // 0.5 the tick starts at 0, swells to 0.6 and settles at 0.5, in 0.6 s altogether.
  float saved = tick->getSavedScale();
  tick->stopAllActions();
  tick->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0, 0), engine::Show::create(),
      engine::ScaleTo::create(0.3f, 1.2f * saved), engine::ScaleTo::create(0.3f, saved)));
}

// Keeps the node at the same world position under its new parent. Only the position is converted,
// so a parent with another scale or rotation changes how the node looks. Nodes of other kinds than
// 1 and 2, or without a parent, are left where they are.
void PBase::layerChange(engine::Node* node, engine::Node* newParent) {
  if (!node || !newParent || !node->getParent()) return;
  int kind = QVBase::nodeQVInstanceType(node);
  if (kind != 1 && kind != 2) return;
  engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
  engine::Vec2 local = newParent->convertToNodeSpace(world);
  node->retain();
  node->removeFromParentAndCleanup(false);
  newParent->addChild(node);
  node->release();
  node->setPosition(local);
}

// Numbering starts at 1 and the search ends at the first gap: with arm1, arm2 and arm4 in the
// skeleton, "arm" yields two bones.
std::vector<engine::skeleton::Bone*> PBase::findBones(const std::string& prefix) const {
  std::vector<engine::skeleton::Bone*> bones;
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  if (!skeleton) return bones;
  for (int n = 1;; ++n) {
    engine::skeleton::Bone* bone = skeleton->findBone(prefix + std::to_string(n));
    if (!bone) return bones;
    bones.push_back(bone);
  }
}

std::string PBase::getFrameNameBySpriteName(const std::string& name) {
  std::string frame = name;
  // Only the first "item" is replaced, so "item3_item" becomes "frame3_item" before the suffix is
  // removed.
  if (std::size_t at = frame.find("item"); at != std::string::npos) frame.replace(at, 4, "frame");
  return QVUtils::removeFileSuffix(frame, "_");
}

void PBase::loadEffect() {
  // Tool 7 gives "sfx_p07". The 16 bytes hold the five leading characters, up to ten digits and
  // the terminator.
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "sfx_p%02d", getToolNo());
  SoundConfig::sharedSoundConfig()->addEffectBatch(prefix);
}

// For a node without a parent the touch location is returned unconverted.
engine::Vec2 PBase::touchInParent(engine::Node* node, const engine::Touch* touch) {
  if (!node || !touch) return {};
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

// The cast is unchecked, so the pointer must really be a QVTouchEvent.
engine::Touch* PBase::touchOfEvent(void* event) {
  return event ? static_cast<QVTouchEvent*>(event)->touch : nullptr;
}

engine::Rect PBase::worldRect(engine::Node* node) {
  if (!node) return {};
  if (QVBase* base = QVBase::convertToQVBase(node)) return base->getContentRectInWorld();
  // A bounding box is in the parent's space, so the parent's transform, not the node's own, takes
  // it to the world.
  engine::Rect box = node->boundingBox();
  engine::Node* parent = node->getParent();
  return parent ? parent->nodeToWorldTransform().apply(box) : box;
}

engine::Rect PBase::reachArea(const engine::Rect& target) {
  engine::Rect area = QVBase::grownTo(target, kFingertip);
  // The margin moves the origin once but widens the size twice. A grown rectangle of 100 by 80 at
  // (50, 50) becomes 140 by 120 at (30, 30).
  return {area.origin - engine::Vec2{kRoughDrop, kRoughDrop},
          {area.size.width + 2 * kRoughDrop, area.size.height + 2 * kRoughDrop}};
}

bool PBase::touching(engine::Node* a, engine::Node* b) {
  return a && b && reaches(worldRect(a), worldRect(b));
}

engine::Vec2 PBase::worldPosition(engine::Node* node) {
  if (!node) return {};
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 PBase::positionInRoom(engine::Node* node) const {
  QVLayerJson* room = room_ ? room_->getLayout() : nullptr;
  return room && node ? room->convertToNodeSpace(worldPosition(node)) : engine::Vec2{};
}

// Stopping the icon first keeps an earlier movement from pulling against the new pose. The lift
// goes to the touch plus the offset and does not ask heldPosition, which applies only from the
// first move on.
void PBase::pickUpIcon(const ToolTouch& touch, const char* poseKey, engine::Vec2 offset, int zOrder) {
  icon_->stopAllActions();
  liftFromPlate();
  icon_->setZOrder(zOrder);
  takePose(icon_, poseKey, kPickUpSeconds, touchInParent(icon_, touch.touch) + offset);
}

void PBase::takePose(engine::Node* node, const char* poseKey, float seconds,
                     std::optional<engine::Vec2> to) const {
  engine::Node* pose = toolLayout_ ? toolLayout_->getSubNodeByKey(poseKey) : nullptr;
  // Without the pose node the action aims at the node's present scale, and likewise its rotation,
  // so the same code runs and changes nothing.
  auto* scale = engine::ScaleTo::create(seconds, pose ? pose->getScale() : node->getScale());
  auto* turn = engine::RotateTo::create(seconds, pose ? pose->getRotation() : node->getRotation());
  if (to) node->runAction(engine::Spawn::create(scale, turn, engine::MoveTo::create(seconds, *to)));
  else node->runAction(engine::Spawn::create(scale, turn));
}

engine::Node* PBase::hotSpotOf(engine::Node* holder) {
  engine::Node* spot = holder ? holder->getChildByTag(kHotSpotTag) : nullptr;
  return spot ? spot : holder;
}

void PBase::followFinger(const ToolTouch& touch) {
  icon_->setPosition(heldPosition(touchInParent(icon_, touch.touch)));
}

void PBase::runOnTool(engine::Action* action) {
  runAction(action);
  resumeSchedulerAndActions();
}

void PBase::callLater(float seconds, std::function<void()> step) {
  runOnTool(engine::Sequence::create(engine::DelayTime::create(seconds),
                                     engine::CallFunc::create(std::move(step))));
}

// The sprite is removed last because its place, scale and z-order are read up to then. The bar
// does not take over the tag, so callers should keep the returned pointer.
engine::ProgressTimer* PBase::replaceByBar(engine::Node* parent, int tag) {
  auto* sprite = parent ? dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag)) : nullptr;
  engine::ProgressTimer* bar = sprite ? engine::ProgressTimer::create(sprite) : nullptr;
  if (!bar) return nullptr;
  bar->setType(engine::ProgressTimerType::Bar);
  // Only the width follows the percentage, and the midpoint at x = 0 fixes the left edge, so the
  // bar shrinks towards the left.
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 0});
  bar->setPosition(sprite->getPosition());
  bar->setAnchorPoint(sprite->getAnchorPoint());
  bar->setScaleX(sprite->getScaleX());
  bar->setScaleY(sprite->getScaleY());
  bar->setRotation(sprite->getRotation());
  parent->addChild(bar, sprite->getZOrder());
  bar->setPercentage(100);
  sprite->removeFromParentAndCleanup(true);
  return bar;
}
