// Index of this file:
// - Building
// - Tapping the tool
// - The close-up
// - Drawing a line
// - Joining and curing

#include "tools/own/P014.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Touch.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolPopup.h"

// The number given here is the same 14 that getToolNo returns.
MIBBO_REGISTER_TOOL(P014, 14);

namespace {
constexpr int kHeadMarkZOrder = 200;
constexpr int kMachinePictureZOrder = 100;
constexpr int kMachineZOrder = 500;
constexpr int kParticleZOrder = 300;
constexpr int kTappedIconZOrder = 1000;
constexpr int kMagicZOrder = 1000;
constexpr float kBrainSpriteDelay = 0.1f;
constexpr std::int64_t kCloseClickMilliseconds = 500;
constexpr const char* kCloseClickKey = "P014.close";
constexpr const char* kHeadPicture = "game/treat/brain/item.png";
constexpr const char* kBlankSuffix = "_";
constexpr const char* kBlankName = "blank";  // item.png becomes item_blank.png
constexpr const char* kMachineJson = "game/skeleton/brainMachine/brainMachine.json";
constexpr const char* kMachineAtlas = "game/skeleton/brainMachine/brainMachine.atlas";

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

std::string numbered(const char* prefix, int number, const char* suffix = "") {
  return QVUtils::stringAddInt(prefix, number, 2) + suffix;
}

// Particles at a point of parent; an earlier node of the tag there goes first.
void replaceParticles(engine::Node* parent, const std::string& file, engine::Vec2 at, int z, int tag) {
  if (!parent) return;
  parent->removeChildByTag(tag);
  if (engine::Node* particles = PBase::addParticles(file.c_str(), parent, at, z)) particles->setTag(tag);
}

engine::CallFunc* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
}  // namespace

// --- Building ---

bool P014::initTool(ToolRoom* room) {
  // Both flags start afresh before the base set-up, so the next tap counts as the first use and no
  // colour is joined.
  firstUse_ = true;
  finished_ = {};
  return PBase::initTool(room);
}

// Hangs the mark on the head bone and keeps it hidden until playBrainSkeleton puts the machine
// there. Without a model or a mark it stops early, and then initBrainSprite makes no picture
// either.
void P014::initDisease() {
  PeopleModel* model = getModel();
  headMark_ = model ? DiseaseSprite::create(kHeadPicture, model) : nullptr;
  if (!headMark_) return;
  headMark_->setBoneName("head");
  headMark_->rotateWithBone(true);
  headMark_->loadSpriteTextureAddSuffix(kBlankSuffix, kBlankName, false);
  headMark_->update(0);  // on the bone from the first frame
  model->addChild(headMark_, kHeadMarkZOrder);
  headMark_->setVisible(false);
  // A tap within this 0.1 s finds no picture yet. lowerMachineFirstTime then builds it itself, and
  // the guard in initBrainSprite makes this later call do nothing.
  getRoom()->getRoomNode()->runAction(engine::Sequence::create(engine::DelayTime::create(kBrainSpriteDelay),
                                                 call([this] { initBrainSprite(); })));
}

// The machine's picture waits above the head; its bottom edge comes down onto the head.
void P014::initBrainSprite() {
  if (machinePicture_ || !headMark_) return;
  machinePicture_ = QVSprite::create(kHeadPicture);
  if (!machinePicture_) return;
  machinePicture_->setPosition(headMark_->getPosition());
  // The head's position must be saved before the picture goes up, because lowerMachineFirstTime
  // moves the picture to the saved position. With the mark at (100, 300) the picture waits at
  // (100, 900) and comes down 600.
  machinePicture_->saveCurrentPosition();
  machinePicture_->setPosition(headMark_->getPosition() + engine::Vec2{0, kMachineRise});
  machinePicture_->setAnchorPoint({0.5f, 0});
  getModel()->addChild(machinePicture_, kMachinePictureZOrder);
}

// Finds the skeleton by its tag on the model instead of keeping a pointer, so a null result also
// tells callers that the machine has not been put on the head yet.
QVSkeletonAnimation* P014::getMachine() const {
  PeopleModel* model = getModel();
  return model ? dynamic_cast<QVSkeletonAnimation*>(model->getChildByTag(kMachineTag)) : nullptr;
}

void P014::playBrainSkeleton() {
  PeopleModel* model = getModel();
  // An existing skeleton ends the method, which keeps a second one from being added under the same
  // tag. The test of machinePicture_ covers headMark_ too, as initBrainSprite makes no picture
  // without the mark.
  if (!model || getMachine() || !machinePicture_) return;
  headMark_->setVisible(true);
  // Hidden but not removed: the picture still runs the sequence that called this method, and that
  // sequence has yet to open the close-up and show the points.
  machinePicture_->setVisible(false);
  QVSkeletonAnimation* machine = QVSkeletonAnimation::createWithFile(kMachineJson, kMachineAtlas, 1.0f);
  if (!machine) return;
  // The picture stands on its bottom edge while the skeleton is anchored at its centre, so the
  // skeleton goes up by half the mark's height, for example 100 for a mark 200 high.
  float halfHeight = headMark_->getContentSize().height / 2;
  machine->setPosition(machinePicture_->getPosition() + engine::Vec2{0, halfHeight});
  machine->setAnchorPoint({0.5f, 0.5f});
  model->addChild(machine, kMachineZOrder, kMachineTag);
  headMark_->loadSpriteTextureAddSuffix(kBlankSuffix, kBlankName, false);
  onPlayBrainSound();
  machine->playAnimation("aniIdle", true);
}

void P014::onPlayBrainSound() { playSound("sfx_p14_2"); }

// --- Tapping the tool ---

void P014::onTapped() {
  QVLayer* icon = getIcon();
  // Disabled first, so that a second tap cannot start another sequence while the machine moves.
  // onBrainSkeletonPlayEnd enables the icon again on the later uses.
  icon->setEnabled(false, true);
  icon->setZOrder(kTappedIconZOrder);
  playSound("sfx_p14_1");
  // The first use is tested before the cure because the skeleton does not exist until then; the
  // two other branches move a machine that hangs lifted above the head.
  if (firstUse_) lowerMachineFirstTime();
  else if (getIsCompleted()) onPlayBrainSkeletonCured();
  else reopenPuzzle();
}

void P014::lowerMachineFirstTime() {
  firstUse_ = false;
  if (!machinePicture_) initBrainSprite();
  if (!machinePicture_) return;
  machinePicture_->stopAllActions();
  // The steps run on the picture: it reaches the head at 1.5 s and is swapped for the skeleton,
  // the close-up opens at 3.5 s and the points start to appear at 4 s. onShowPoints must come
  // after showPopupDialog, which builds the close-up and fills points_.
  machinePicture_->runAction(engine::Sequence::create(
      engine::Show::create(), engine::MoveTo::create(1.5f, machinePicture_->getSavedPosition()),
      call([this] { playBrainSkeleton(); }), engine::DelayTime::create(2),
      call([this] { showPopupDialog(); }), engine::DelayTime::create(0.5f),
      call([this] { onShowPoints(); })));
}

void P014::onPlayBrainSkeletonCured() {
  getRoom()->setAllPlateDisable();
  // Down and up cancel out, so the machine ends where it began. The moves are relative, and an
  // unmatched one would shift the machine by 300 at each tap.
  runOnMachine({machineMove(0.5f, -kMachineLift), call([this] { onPlayBrainSound(); }),
                engine::DelayTime::create(2), machineMove(0.5f, kMachineLift),
                call([this] { onBrainSkeletonPlayEnd(); })});
}

// Lowers the machine and leaves it down while the close-up is open. The matching lift comes from
// liftMachine, called by onCloseButtonClick or finishCured.
void P014::reopenPuzzle() {
  getRoom()->setAllPlateDisable();
  runOnMachine({machineMove(0.5f, -kMachineLift), call([this] { showPopupDialog(); }),
                call([this] { onBrainSkeletonPlayEnd(); })});
}

void P014::onBrainSkeletonPlayEnd() {
  getRoom()->setAllPlateEnable();
  getIcon()->setEnabled(true, true);
}

// Gives a wait of the same length when there is no skeleton, so a sequence keeps its timing and
// the icon that carries it instead is not moved.
engine::FiniteTimeAction* P014::machineMove(float seconds, float rise) const {
  if (getMachine()) return engine::MoveBy::create(seconds, {0, rise});
  return engine::DelayTime::create(seconds);
}

// The carrier is chosen by the same test as in machineMove. Build the steps and call this in one
// go, so that both see the same answer.
void P014::runOnMachine(const std::vector<engine::FiniteTimeAction*>& steps) {
  engine::Node* carrier = getMachine();
  if (!carrier) carrier = getIcon();
  carrier->runAction(engine::Sequence::create(steps));
}

// Raises the skeleton after a wait by the distance the next use lowers it. Call it once for each
// time the machine is down, since the move adds to the current height.
void P014::liftMachine(float delay) {
  if (QVSkeletonAnimation* machine = getMachine())
    machine->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::MoveBy::create(0.5f, {0, kMachineLift})));
}

// --- The close-up ---

QVLayerJson* P014::puzzleLayout() const { return puzzle_ ? puzzle_->getLayout() : nullptr; }

QVSprite* P014::getPlace(int number) const {
  QVLayerJson* layout = puzzleLayout();
  return layout ? layout->getSubSpriteByKey(numbered("point", number)) : nullptr;
}

// Searches the siblings of the place for the sprite whose second user data is that place, the link
// set by initLine. A place without a point has no such sprite, so the result is null.
QVSprite* P014::getLine(int number) const {
  QVSprite* place = getPlace(number);
  engine::Node* parent = place ? place->getParent() : nullptr;
  if (!parent) return nullptr;
  for (engine::Node* child : parent->getChildren()) {
    auto* line = dynamic_cast<QVSprite*>(child);
    if (line && line->getUserData2() == place) return line;
  }
  return nullptr;
}

void P014::showPopupDialog() {
  // Built at the first opening and reused afterwards. If building fails, puzzle_ stays null and
  // the next opening tries again.
  if (!puzzle_) initPopupDialog();
  if (!puzzle_) return;
  // The old loop must stop before its id is overwritten, or nothing could stop it later.
  stopLoopSound();
  puzzle_->open();
  loopSoundId_ = SoundConfig::sharedSoundConfig()->playEffect("sfx_p14_3", true);
  onPlayShowTip();
}

// An id of -1 means that no loop is playing. Resetting it lets the closing and curing paths call
// this without checking, and a second call does nothing.
void P014::stopLoopSound() {
  if (loopSoundId_ >= 0) QVUtils::stopEffect(static_cast<unsigned>(loopSoundId_));
  loopSoundId_ = -1;
}

void P014::initPopupDialog() {
  puzzle_ = ToolPopup::create(getRoom(), kPuzzleFile);
  if (!puzzle_) {
    MB_LOGW(QVUtils::kLogTag, "%s", "P014: no close-up");
    return;
  }
  QVLayerJson* layout = puzzle_->getLayout();
  if (engine::Node* model = layout->getSubNodeByKey("line01")) model->setVisible(false);
  // The order matters: initPlaces sets each place to type 0, which randomLoadPoints reads as free,
  // and lines can be made once the colours are known. Going by place number here puts points_ in
  // place order.
  initPlaces();
  for (PointType type = 1; type <= kColourCount; ++type) randomLoadPoints(type);
  for (int number = 1; number <= kPlaceCount; ++number) {
    QVSprite* place = getPlace(number);
    if (place && typeOf(place) != 0) initLine(place);
  }
  // The close button is rate-limited and also puts the machine back.
  layout->setSubNodeOnClick(ToolPopup::kCloseKey, this, &P014::onCloseButtonClick, -1,
                            ToolPopup::kButtonTouchPriority, true);
}

void P014::initPlaces() {
  for (int number = 1; number <= kPlaceCount; ++number) {
    QVSprite* place = getPlace(number);
    if (!place) continue;
    place->saveCurrentPosition();
    // The tag keeps the place's number, which randomLoadPoints needs for the neighbour test and
    // which the line and its wave tag take over.
    place->setTag(number);
    place->setUserTag(0);
    place->setVisible(false);
  }
}

// Reads the colour back from the user tag, which is stored as a float; values as small as 0 to 3
// survive the round trip exactly. A node that is no QVBase counts as 0, a colour no point has.
P014::PointType P014::typeOf(engine::Node* placeOrLine) {
  QVBase* base = QVBase::convertToQVBase(placeOrLine);
  return base ? static_cast<PointType>(base->getUserTag()) : 0;
}

// Setting the type is also what marks the place as taken for later draws.
void P014::colourPlace(QVSprite* place, PointType type) {
  place->setUserTag(static_cast<float>(type));
  place->loadSpriteTexture(numbered("game/treat/brain/point", type, ".png"), false);
  place->setVisible(true);
}

bool P014::hasNeighbourOfType(int number, PointType type) const {
  // The ring closes at its ends: place 1 has the neighbours 8 and 2, and place 8 has 7 and 1.
  int before = number == 1 ? kPlaceCount : number - 1;
  int after = number == kPlaceCount ? 1 : number + 1;
  for (int neighbour : {before, after})
    if (QVSprite* place = getPlace(neighbour); place && typeOf(place) == type) return true;
  return false;
}

// Two free places that are not next to each other on the ring (8 and 1 are neighbours). With three
// colours on eight places a second place always exists: at most two free places touch the first.
void P014::randomLoadPoints(PointType type) {
  // The draw counts from 0, so 1 is added to reach places 1 to 8. It may hit a taken place, hence
  // the repeated tries.
  auto draw = [this] { return getPlace(static_cast<int>(QVUtils::randomInt(kPlaceCount)) + 1); };
  QVSprite* first = nullptr;
  for (int tries = 0; !first && tries < 1000; ++tries)
    if (QVSprite* place = draw(); place && typeOf(place) == 0) first = place;
  if (!first) return;
  colourPlace(first, type);
  // For the third colour four places are taken and the first point fills a fifth. Of the three
  // left at most two touch it, so one fits. The limit ends the loop if no draw fits, for instance
  // when the layout lacks places.
  for (int tries = 0; tries < 1000; ++tries) {
    QVSprite* place = draw();
    if (place && typeOf(place) == 0 && !hasNeighbourOfType(place->getTag(), type)) {
      colourPlace(place, type);
      return;
    }
  }
}

// Makes the sprite that takes the touches for a point. It starts invisible but touchable on top of
// its place, and carries the colour, the number and a link back to the place, from which the touch
// handlers work out everything else.
void P014::initLine(QVSprite* place) {
  PointType type = typeOf(place);
  QVSprite* line = QVSprite::create(numbered("game/treat/brain/line", type, ".png"));
  engine::Node* parent = place->getParent();
  if (!line || !parent) return;
  line->setUserData2(place);
  line->setUserTag(static_cast<float>(type));
  line->clickAble = line->moveAble = true;
  line->noClickMoveEffect();
  line->swallowTouches = true;
  line->touchPriority = kLineTouchPriority;
  // Anchored at the middle of its left edge, so that aimLine can turn and stretch it while that
  // end stays on the point.
  line->setAnchorPoint({0, 0.5f});
  line->setPosition(place->getPosition());
  line->setVisible(false);
  line->setInvisibleTouchAble(true);
  line->setTag(place->getTag());
  engine::Size size = line->getContentSize();
  // The touch area begins 25 left of the anchor, so a finger slightly behind the point still
  // catches the line.
  line->setCustomizeTouchRect({-25, 0, size.width + 25, size.height + 25}, true);
  line->setOnTouchAble(this, &P014::onLineTouchAble);
  line->setOnWillMoveTo(nullptr, &P014::onLineWillMoveTo);
  line->setOnTouchEnded(nullptr, &P014::onLineTouchEnded);
  // The place stays hidden until onShowPoints fades it in. The entry in points_ holds a reference
  // to the place.
  place->setVisible(false);
  points_.emplace_back(place);
  parent->addChild(line, place->getZOrder() + 1);
  line->saveCurrentEnabled(false);
  line->saveCurrentRotate();
  // onLineTouchEnded shrinks an unjoined line back to this scale.
  line->saveCurrentScale();
  line->saveCurrentZOrder();
}

// The points appear one after the other and then pulse.
void P014::onShowPoints() {
  for (std::size_t i = 0; i < points_.size(); ++i) {
    QVSprite* point = points_[i].get();
    point->stopAllActions();
    // Opacity goes to 0 before Show, so the point fades in without a flash. Each starts 0.4 s
    // after the one before: the sixth starts at 2 s and begins to pulse at 2.5 s.
    point->setOpacity(0);
    point->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f * static_cast<float>(i)), engine::Show::create(),
        engine::FadeIn::create(0.5f), engine::CallFuncN::create([this](engine::Node* n) { onPlayPointIdle(n); })));
  }
}

void P014::onPlayPointIdle(engine::Node* point) {
  // Stopping the old pulse first keeps two from scaling the same point when this is called again
  // after a failed drag. One pulse takes 4 s and ends at scale 1, where the next begins.
  point->stopActionByTag(kPulseActionTag);
  auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1, 1.1f), engine::ScaleTo::create(2, 0.9f), engine::ScaleTo::create(1, 1)));
  pulse->setTag(kPulseActionTag);
  point->runAction(pulse);
}

void P014::onPlayShowTip() {
  QVLayer* icon = getIcon();
  // Restarting also restarts the wait: the tip shows 3 s after the last call and then every 4.2 s.
  // The cycle runs on the icon, where onLineTouchAble stops it by its tag.
  icon->stopActionByTag(kHintActionTag);
  auto* cycle = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(3), call([this] { showPointTip(); }), engine::DelayTime::create(1.2f)));
  cycle->setTag(kHintActionTag);
  icon->runAction(cycle);
}

// The arrow points at a random point of a colour still to be joined.
void P014::showPointTip() {
  // Collects both points of each unjoined colour, so four candidates remain after the first pair.
  // With all colours joined the list is empty and the running cycle shows nothing.
  std::vector<QVSprite*> open;
  for (const auto& point : points_)
    if (!isPointOfTypeFinished(typeOf(point.get()))) open.push_back(point.get());
  if (open.empty()) return;
  QVSprite* point = open[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(open.size())))];
  showTip(point->getPosition() + kTipOffset, point->getParent());
}

// --- Drawing a line ---

QVSprite* P014::placeOfLine(engine::Node* line) const {
  QVBase* base = QVBase::convertToQVBase(line);
  return base ? static_cast<QVSprite*>(base->getUserData2()) : nullptr;
}

void P014::onLineTouchAble(engine::Node* node, void*) {
  auto* line = dynamic_cast<QVSprite*>(node);
  if (!line || !line->isEnabled()) return;
  // Each colour has two lines, one per point. After a join the second one is still enabled, and
  // this test keeps it from being drawn.
  if (!isPointOfTypeFinished(typeOf(line))) {
    if (QVSprite* place = placeOfLine(line)) place->stopActionByTag(kPulseActionTag);
    onPlayWaveParticle(line);
    onPlayMatchPointPrompt(line);
    onPlayPointParticle(line);
    // A line released less than half a second ago may still be shrinking and fading. Those actions
    // must stop before the scale is reset, or they would work against the new drag.
    line->stopAllActions();
    line->setScale(1);
    line->setVisible(true);
    line->runAction(engine::FadeIn::create(0.01f));
  }
  getIcon()->stopActionByTag(kHintActionTag);
  hideTip();
}

bool P014::onLineWillMoveTo(engine::Node* node, void* data) {
  auto* line = dynamic_cast<QVSprite*>(node);
  if (!line || !line->isEnabled()) return false;
  // The touch is converted to the parent's space, in which the line, the places and the particles
  // have their positions.
  engine::Vec2 at = touchInParent(line, touchOfEvent(data));
  if (engine::Node* bubble = line->getParent()->getChildByTag(kBubbleTag)) bubble->setPosition(at);
  if (isPointOfTypeFinished(typeOf(line))) return false;  // a joined colour draws no second line
  aimLine(line, at);
  if (QVSprite* partner = partnerAt(line, at)) joinLine(line, partner);
  return false;  // the line stays anchored at its place
}

void P014::aimLine(QVSprite* line, engine::Vec2 target) const {
  // The angle runs from the anchored end to the target and the x scale covers the distance. A
  // target 160 straight above gives atan2 90 degrees, so rotation -90, and x scale 160 / 16 = 10.
  engine::Vec2 delta = target - line->getPosition();
  line->setRotation(-std::atan2(delta.y, delta.x) * 180 / std::numbers::pi_v<float>);
  line->setScaleX(twoPointsDistance(target, line->getPosition()) / kLineUnit);
}

// The other point of the line's colour under the finger; null elsewhere.
QVSprite* P014::partnerAt(QVSprite* line, engine::Vec2 at) const {
  QVSprite* own = placeOfLine(line);
  // The line's own place is skipped, because the finger starts on it and would match at once.
  for (const auto& point : points_)
    if (point.get() != own && typeOf(point.get()) == typeOf(line) && point->boundingBox().containsPoint(at))
      return point.get();
  return nullptr;
}

void P014::joinLine(QVSprite* line, QVSprite* partner) {
  PointType type = typeOf(line);
  // Disabled first: onLineWillMoveTo and onLineTouchEnded return early for a disabled line, so the
  // finger can neither pull the joined line away nor make it fade.
  line->setEnabled(false, false);
  // Aims once more at the centre of the partner, since the finger may have touched just its edge.
  aimLine(line, partner->getPosition());
  partner->stopActionByTag(kPulseActionTag);
  partner->runAction(engine::ScaleTo::create(0.1f, 1));
  onStopMatchPointPrompt(type);  // the partner stops blinking once joined
  onPlayWaveParticle(partner);
  playSound("sfx_p14_4");
  // The colour is marked as joined before the hint restarts, so the next tip leaves it out.
  finishPointOfType(type);
  onPlayShowTip();
}

void P014::onLineTouchEnded(engine::Node* node, void*) {
  auto* line = dynamic_cast<QVSprite*>(node);
  if (!line || !line->isEnabled()) return;  // a joined line stays drawn
  PointType type = typeOf(line);
  if (!isPointOfTypeFinished(type)) {
    if (QVSprite* place = placeOfLine(line)) onPlayPointIdle(place);
    line->stopAllActions();
    // Runs when the finger lifts without a join: the line shrinks and fades together, while its
    // place pulses again and the hint starts over.
    line->runAction(engine::Spawn::create(
        engine::ScaleTo::create(0.5f, line->getSavedScaleX(), line->getSavedScaleY()),
        engine::FadeOut::create(0.5f)));
    onPlayShowTip();
  }
  onStopMatchPointPrompt(type);
  line->getParent()->removeChildByTag(kBubbleTag);
  line->getParent()->removeChildByTag(line->getTag() + kWaveTagBase);
}

void P014::onPlayWaveParticle(engine::Node* node) {
  replaceParticles(node->getParent(), "particles/wave2.plist", node->getPosition(), kParticleZOrder,
                   node->getTag() + kWaveTagBase);
}

void P014::onPlayPointParticle(QVSprite* line) {
  // The colour picks the file, so type 2 loads particles/bubble6_2.plist. That name needs 26 bytes
  // with its end mark and fits the buffer.
  char file[40];
  std::snprintf(file, sizeof file, "particles/bubble6_%d.plist", typeOf(line));
  replaceParticles(line->getParent(), file, line->getPosition(), kParticleZOrder, kBubbleTag);
}

void P014::onPlayMatchPointPrompt(QVSprite* line) {
  QVSprite* own = placeOfLine(line);
  for (const auto& point : points_) {
    if (point.get() == own || typeOf(point.get()) != typeOf(line)) continue;
    // The blink changes opacity and has its own tag, so it can run and stop beside the pulse,
    // which changes scale.
    point->stopActionByTag(kPromptActionTag);
    auto* blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 128), engine::FadeTo::create(0.5f, 255)));
    blink->setTag(kPromptActionTag);
    point->runAction(blink);
  }
}

void P014::onStopMatchPointPrompt(PointType type) {
  for (const auto& point : points_) {
    if (typeOf(point.get()) != type) continue;
    point->stopActionByTag(kPromptActionTag);
    // Stopping a blink midway leaves the point half transparent, so full opacity is restored by
    // hand.
    point->setOpacity(255);
  }
}

// --- Joining and curing ---

bool P014::isPointOfTypeFinished(PointType type) const {
  // The range test comes first, so type 0 or an unknown colour is reported as not joined and no
  // index outside the array is read.
  return type >= 1 && type <= kColourCount && finished_[static_cast<std::size_t>(type - 1)];
}

void P014::finishPointOfType(PointType type) {
  if (type >= 1 && type <= kColourCount) finished_[static_cast<std::size_t>(type - 1)] = true;
  QVLayerJson* layout = puzzleLayout();
  bool all = isPointOfTypeFinished(1) && isPointOfTypeFinished(2) && isPointOfTypeFinished(3);
  if (all) {
    // The close button is switched off for the second before finishCured, so the player cannot
    // close the close-up and lift the machine ahead of it.
    if (QVSprite* close = layout->getSubSpriteByKey(ToolPopup::kCloseKey)) close->clickAble = false;
    puzzle_->runAction(engine::Sequence::create(call([this] { onPlayMagicParticle(); }),
                                                engine::DelayTime::create(1), call([this] { finishCured(); })));
  }
  layout->removeChildByTag(kBubbleTag);
}

void P014::onPlayMagicParticle() {
  engine::Node* frame = puzzleLayout()->getSubNodeByKey("frame");
  if (!frame || !frame->getParent()) return;
  addParticles("particles/magic7.plist", frame->getParent(), frame->getPosition(), kMagicZOrder);
}

void P014::finishCured() {
  engine::Director* director = engine::Director::getInstance();
  // The visible area may not start at 0: an origin of (0, 60) and a size of 960 by 640 give the
  // centre (480, 380). It is converted to the patient's space when there is a model.
  engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2,
                                                                   director->getVisibleSize().height / 2};
  playFinishAllTreatAni(getModel() ? getModel()->convertToNodeSpace(centre) : centre);
  stopLoopSound();
  puzzle_->close();
  restoreToolStatus(getIcon());
  if (headMark_) headMark_->setVisible(false);
  // The wait of 0.8 s comes after the close-up has been told to close, so the lift does not start
  // at once behind it.
  liftMachine(0.8f);
}

void P014::onCloseButtonClick(engine::Node*, void*) {
  // A click on a close-up that is already closed is ignored; it would otherwise raise the machine
  // a second time.
  if (!puzzle_ || !puzzle_->isOpen() || !QVUtils::canClick(kCloseClickKey, kCloseClickMilliseconds)) return;
  stopLoopSound();
  puzzle_->close();
  hideTip();
  getRoom()->setAllPlateDisable();
  restoreToolStatus(getIcon());  // the plates open again once it rests
  liftMachine(0.5f);
}

float P014::twoPointsDistance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
