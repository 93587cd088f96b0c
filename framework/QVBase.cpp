// Index of this file:
// - Callbacks
// - Single touch
// - Two fingers
// - Highlight and selection
// - Touch area, enabling, saved state
// - Class-wide
// - Saved state restored over time, and node actions
// - Selection frame

#include "framework/QVBase.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "framework/QVActionRemove.h"
#include "platform/QVUtils.h"

// Id of the touch that holds the class-wide lock, or -1 when it is free. While it is held, nodes
// with exclusiveTouch set refuse touches with another id.
int QVBase::globalMovingTouchId = -1;
// Smallest width and height, in world units, of the fallback touch area; 0 turns the fallback off.
float QVBase::minimumTouchSize = 0;
// The node last chosen in radio mode, shared by all instances. It is a raw pointer, so the
// destructor clears it when that node dies.
QVBase* QVBase::toggleSelectedObj = nullptr;

namespace {
constexpr float kRadiansToDegrees = 57.29578f;

// Limits the size of the value but keeps its sign, so a mirrored node stays mirrored: with limits
// 0.5 and 2, -3 becomes -2 and -0.1 becomes -0.5.
float clampMagnitude(float value, float low, float high) {
  float magnitude = std::fabs(value);
  magnitude = magnitude < low ? low : (magnitude > high ? high : magnitude);
  return value < 0 ? -magnitude : magnitude;
}
}  // namespace

// Grows around the centre, each side on its own: a 20 x 60 rect with size 44 becomes 44 x 60, its
// left edge 12 units further left. A rect that is already large enough is unchanged.
engine::Rect QVBase::grownTo(const engine::Rect& rect, float size) {
  float width = std::max(rect.size.width, size), height = std::max(rect.size.height, size);
  return {rect.midX() - width / 2, rect.midY() - height / 2, width, height};
}

QVBase::QVBase() = default;

QVBase::~QVBase() {
  if (toggleSelectedObj == this) toggleSelectedObj = nullptr;
  // A node destroyed in the middle of a touch must not keep every other node locked out.
  if (movingTouchId_ != -1 && globalMovingTouchId == movingTouchId_) globalMovingTouchId = -1;
}

// --- Callbacks ---

void QVBase::setHandler(Event event, void* target, Invoker invoke) {
  // A null target keeps the one set before. All events share this one target, so setting a handler
  // with a different target redirects the earlier handlers too.
  if (target) callbackTarget_ = target;
  handlers_[event] = std::move(invoke);
}

// Without a target or handler the answer is true, so a drag is allowed by default; a before-moving
// or will-move handler forbids it by returning false.
bool QVBase::dispatch(Event event, engine::Node* node, void* data) {
  if (!callbackTarget_ || !handlers_[event]) return true;
  return handlers_[event](callbackTarget_, node, data);
}

void QVBase::doEventTouchAble(engine::Node* node, void* data) { dispatch(kTouchAble, node, data); }
void QVBase::doEventClick(engine::Node* node, void* data) { dispatch(kClick, node, data); }
void QVBase::doEventDblClick(engine::Node* node, void* data) { dispatch(kDblClick, node, data); }
bool QVBase::doEventBeforeMoving(engine::Node* node, void* data) {
  return dispatch(kBeforeMoving, node, data);
}
bool QVBase::doEventWillMoveTo(engine::Node* node, void* data) {
  return dispatch(kWillMoveTo, node, data);
}
void QVBase::doEventMoving(engine::Node* node, void* data) { dispatch(kMoving, node, data); }
void QVBase::doEventMoveEnded(engine::Node* node, void* data) { dispatch(kMoveEnded, node, data); }
void QVBase::doEventSelected(engine::Node* node) { dispatch(kSelected, node, nullptr); }
void QVBase::doEventTouchEnded(engine::Node* node, void* data) { dispatch(kTouchEnded, node, data); }
void QVBase::doEventTouchCancelled(engine::Node* node, void* data) {
  dispatch(kTouchCancelled, node, data);
}

// Frees the touch lock if this node holds it and forgets the touch, but only when the node
// registers its delegate automatically.
void QVBase::doOnExit() {
  if (autoRegisterTouchDelegate_) resetVariable();
}

// --- Single touch ---

bool QVBase::containsTouchLocation(engine::Touch* touch) {
  if (touchAreaContains(touch)) return true;
  // The exact area is tried first. A small node can then still be hit just outside its edge,
  // through its world rectangle grown to the minimum size.
  return minimumTouchSize > 0 && grownTo(touchRectInWorld(), minimumTouchSize).containsPoint(touch->getLocation());
}

bool QVBase::touchAreaContains(engine::Touch* touch) {
  engine::Node* node = nodeInstance();
  // For the content rect, and for a custom rect in node space, the touch is converted into the
  // node's space, so the test follows the node's own transform. Any other custom rect is compared
  // with the world location and stays put when the node moves.
  if (!customizeTouchRectEnabled_)
    return getContentRectNotTransform().containsPoint(node->convertTouchToNodeSpace(touch));
  engine::Vec2 point =
      customizeTouchRectInNode_ ? node->convertTouchToNodeSpace(touch) : touch->getLocation();
  return customizeTouchRect_.containsPoint(point);
}

// Works the other way round from touchAreaContains: it brings the rectangle out to world space,
// because the minimum touch size is measured there.
engine::Rect QVBase::touchRectInWorld() {
  if (!customizeTouchRectEnabled_) return getContentRectInWorld();
  if (!customizeTouchRectInNode_) return customizeTouchRect_;
  return nodeInstance()->nodeToWorldTransform().apply(customizeTouchRect_);
}

bool QVBase::refusesTouch(engine::Touch* touch) {
  if (!(moveAble || clickAble) || !enabled_) return true;
  if (!invisibleTouchAble_ && !QVUtils::isVisibleInParent(nodeInstance())) return true;
  // Only nodes with exclusiveTouch obey the lock, and the touch that holds it passes, so the lock
  // does not stop a second node from taking the same touch.
  if (globalMovingTouchId != -1 && globalMovingTouchId != touch->getID() && exclusiveTouch)
    return true;
  // A node that already follows a finger claims no other one here; a second finger reaches it
  // through the touches... handlers.
  if (touching_ || multiTouch_) return true;
  return !containsTouchLocation(touch);
}

// Records the baselines that later moves are measured against: node position, touch point in
// parent and world space, and time. The lock is taken even if this node's exclusiveTouch is off,
// because other nodes may obey it.
void QVBase::claimTouch(engine::Touch* touch) {
  movingTouchId_ = firstTouchId_ = globalMovingTouchId = touch->getID();
  touching_ = true;
  engine::Vec2 world = touch->getLocation();
  startNodePosition_ = nodeInstance()->getPosition();
  startTouchInParent_ = lastTouchInParent_ = toParentSpace(world);
  startTouchInWorld_ = lastTouchInWorld_ = directionChangePoint_ = world;
  maxDelta_ = {};
  pinchLastDistance_ = pinchLastAngle_ = 0;
  touchBeganTime_ = QVUtils::millisecond();
  firstMove_ = true;
}

bool QVBase::wantsHighlight() const {
  bool suffix = hasSelectedSuffix();
  return (clickAble && (clickEffect || suffix)) || (moveAble && (moveEffect || suffix));
}

bool QVBase::touchBegan(engine::Touch* touch) {
  if (refusesTouch(touch)) return false;
  claimTouch(touch);
  if (wantsHighlight()) setEffect(true);
  maybeClick_ = true;
  // Sent once the touch is claimed and the highlight is set, so the callback finds the node in its
  // pressed state.
  doEventTouchAble(nodeInstance(), touch);
  return true;
}

// Node positions are relative to the parent, so drags are worked out in its space; a node without
// a parent uses world coordinates as they are.
engine::Vec2 QVBase::toParentSpace(engine::Vec2 world) const {
  engine::Node* parent = nodeInstance()->getParent();
  return parent ? parent->convertToNodeSpace(world) : world;
}

void QVBase::touchMoved(engine::Touch* touch) {
  engine::Vec2 world = touch->getLocation();
  engine::Vec2 parentTouch = toParentSpace(world);
  if (!pinching_) {
    // Measured from where the touch began, on each axis, and worked out again on each move. A
    // finger that strays and comes back within the tolerance can therefore still click, unless a
    // second finger joined.
    engine::Vec2 fromStart = world - startTouchInWorld_;
    maybeClick_ = !multiTouch_ && std::fabs(fromStart.x) < kClickToleranceUnits &&
                  std::fabs(fromStart.y) < kClickToleranceUnits;
    // A refusal skips the drag and the un-highlighting, but the last touch point is still stored
    // below.
    if (doEventBeforeMoving(nodeInstance(), touch)) {
      if (moveAble) dragTo(touch, parentTouch);
      // A pressed button un-highlights once the finger strays; it does not re-highlight.
      if (clickAble && !maybeClick_ && !moveAble && (clickEffect || hasSelectedSuffix()))
        setEffect(isSelected_);
    }
  }
  // Stored last, because the direction check, the relative move and deltaSinceLast compare the new
  // point with the previous one. It is stored during a pinch too, since touchesMoved reads the
  // first finger's place from here.
  lastTouchInParent_ = parentTouch;
  lastTouchInWorld_ = world;
}

void QVBase::updateDirection(engine::Vec2 world) {
  // A step within the threshold keeps the former direction, so small jitter is not taken for a
  // turn. On a real turn the previous point becomes the new origin for deltaSinceTurn. The first
  // move of a touch only sets the directions, as those held before it belong to an earlier touch.
  engine::Vec2 step = world - lastTouchInWorld_;
  bool towardsX = step.x > kDirectionThreshold ? true
                  : step.x < -kDirectionThreshold ? false : lastDirectionX_;
  bool towardsY = step.y > kDirectionThreshold ? true
                  : step.y < -kDirectionThreshold ? false : lastDirectionY_;
  if (!firstMove_ && (towardsX != lastDirectionX_ || towardsY != lastDirectionY_))
    directionChangePoint_ = lastTouchInWorld_;
  lastDirectionX_ = towardsX;
  lastDirectionY_ = towardsY;
  firstMove_ = false;
}

engine::Vec2 QVBase::proposedPosition(engine::Vec2 parentTouch) const {
  // Relative mode adds the latest step to the node's current position, so changes made by other
  // code during the drag are kept. Absolute mode adds the whole distance to the start position: a
  // node that began at x 100 goes to 130 when the finger is 30 to the right of its start.
  engine::Vec2 position = relativeMove_ ? nodeInstance()->getPosition() : startNodePosition_;
  engine::Vec2 delta = parentTouch - (relativeMove_ ? lastTouchInParent_ : startTouchInParent_);
  if (moveX) position.x += delta.x;
  if (moveY) position.y += delta.y;
  const engine::Rect& r = moveAbleRect;
  // A rect with no width and no height means no limit. If just one of them is zero, both axes are
  // still limited and the flat one is pinned to a single value.
  if (r.size.width != 0 || r.size.height != 0) {
    position.x = std::fmin(std::fmax(position.x, r.minX()), r.maxX());
    position.y = std::fmin(std::fmax(position.y, r.minY()), r.maxY());
  }
  return position;
}

void QVBase::dragTo(engine::Touch* touch, engine::Vec2 parentTouch) {
  engine::Node* node = nodeInstance();
  // Built before updateDirection, so on the very move that turns, deltaSinceTurn still counts from
  // the earlier turning point.
  QVTouchEvent event = newTouchEndedEvent(touch);
  updateDirection(touch->getLocation());
  // With both axes locked the node stays where it is, but the moving event still reports the
  // finger's place in parent space.
  if (!moveX && !moveY) {
    event.position = parentTouch;
    doEventMoving(node, &event);
    return;
  }
  event.position = proposedPosition(parentTouch);
  // moveAble is read again because the callback may have switched it off.
  if (!doEventWillMoveTo(node, &event) || !moveAble) return;
  node->setPosition(event.position);  // the callback may have rewritten it
  doEventMoving(node, &event);
}

// The order matters to callbacks: the highlight falls back to the selection state, then a click or
// move end is reported, then the lock is released. The touch-ended event comes last, when the node
// is free to take a new touch.
void QVBase::touchEnded(engine::Touch* touch) {
  engine::Node* node = nodeInstance();
  if (wantsHighlight()) setEffect(isSelected_);
  // enabled_ is tested again, so a node disabled while the finger was down does not click.
  if (clickAble && maybeClick_ && !multiTouch_ && enabled_) fireClick(touch);
  QVTouchEvent event = newTouchEndedEvent(touch);
  // Clickable and movable: either a click or a move end, never both.
  if (moveAble && (!maybeClick_ || !clickAble)) {
    // A finished drag selects the node and leaves a selected one selected, whereas a click toggles
    // it.
    if (toggleSelect) setIsSelected(true);
    doEventMoveEnded(node, &event);
  }
  releaseTouch();
  doEventTouchEnded(node, &event);
}

void QVBase::fireClick(engine::Touch* touch) {
  // Toggled before the click event goes out, so the click handler reads the new selection state.
  if (toggleSelect) setIsSelected(!getIsSelected());
  // With an interval of 300, clicks at 1000 and 1250 ms are sent as one click and one double
  // click. Without a double-click handler both are sent as plain clicks.
  std::int64_t now = QVUtils::millisecond();
  // lastClickTime 0 means no click yet, so a clock that starts near zero gives no double click.
  bool dbl = lastClickTime_ != 0 && now - lastClickTime_ <= doubleClickInterval &&
             hasHandler(kDblClick);
  if (dbl) {
    doEventDblClick(nodeInstance(), touch);
  } else {
    doEventClick(nodeInstance(), touch);
  }
  lastClickTime_ = now;  // also after a double click: a third quick tap is a double click again
}

void QVBase::releaseTouch() {
  // The lock may have passed to a newer touch on another node by now, so it is freed only if it
  // still carries this touch's id.
  if (globalMovingTouchId == movingTouchId_) globalMovingTouchId = -1;
  movingTouchId_ = -1;
  touching_ = false;
  multiTouch_ = false;
}

void QVBase::touchCancelled(engine::Touch* touch) {
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "touchCancelled", "touch cancelled");
  // A cancel goes through the normal end as well, so handlers get the cancelled event first and
  // the touch-ended event after it.
  QVTouchEvent event = newTouchEndedEvent(touch);
  doEventTouchCancelled(nodeInstance(), &event);
  touchEnded(touch);  // a cancelled touch that had not moved still clicks
}

// Serves moves and cancels as well as ends, and updates maxDelta_ as it goes. When a dragged
// finger goes 50 units right and returns, deltaInWorld.x is 0 but maxDelta.x stays 50. Handlers
// receive a pointer to the caller's local event, so they must copy whatever they keep.
QVTouchEvent QVBase::newTouchEndedEvent(engine::Touch* touch) {
  QVTouchEvent event;
  engine::Vec2 world = touch->getLocation();
  // If a callback has taken the node out of its parent, there is no parent space to convert to,
  // and the last point stored there is used.
  event.position =
      nodeInstance()->getParent() ? toParentSpace(world) : lastTouchInParent_;
  event.deltaInParent = event.position - startTouchInParent_;
  event.deltaInWorld = world - startTouchInWorld_;
  maxDelta_.x = std::fmax(maxDelta_.x, std::fabs(event.deltaInWorld.x));
  maxDelta_.y = std::fmax(maxDelta_.y, std::fabs(event.deltaInWorld.y));
  event.maxDelta = maxDelta_;
  event.deltaSinceLast = world - lastTouchInWorld_;
  event.deltaSinceTurn = world - directionChangePoint_;
  event.elapsedMs = QVUtils::millisecond() - touchBeganTime_;
  event.touch = touch;
  return event;
}

// --- Two fingers ---

void QVBase::touchesBegan(const std::vector<engine::Touch*>& touches) {
  // A second finger counts only while a first one is held and pinch scaling or rotation is on.
  // From then on this touch can no longer become a click.
  if (!touching_ || !(pinchScaleEnabled || pinchRotateEnabled)) return;
  for (engine::Touch* t : touches) {
    if (t->getID() == firstTouchId_) continue;
    pinching_ = multiTouch_ = true;
    maybeClick_ = false;
    return;
  }
}

void QVBase::touchesMoved(const std::vector<engine::Touch*>& touches) {
  if (!touching_ || !pinching_) return;
  // Only the second finger's moves change the node. A move of the first finger is picked up
  // through lastTouchInWorld_ the next time the second one moves.
  for (engine::Touch* second : touches) {
    if (second->getID() == firstTouchId_) continue;
    engine::Vec2 secondPoint = second->getLocation();
    float distance = lastTouchInWorld_.distance(secondPoint);
    // Zero means no earlier reading: the first move of a pinch only stores the distance, as there
    // is nothing to compare it with.
    if (pinchLastDistance_ != 0) {
      if (pinchScaleEnabled) pinchScale(distance);
      if (pinchRotateEnabled) pinchRotate(lastTouchInWorld_, secondPoint);
    }
    pinchLastDistance_ = distance;
    return;  // one second finger per call
  }
}

void QVBase::pinchScale(float distance) {
  engine::Node* node = nodeInstance();
  // The change is measured against the window width: in a window 1000 wide, fingers that move 50
  // units apart give 1 + 2 * 50 / 1000 = 1.1.
  float factor = 1 + 2 * (distance - static_cast<float>(pinchLastDistance_)) / windowWidth();
  float scaleX = clampMagnitude(node->getScaleX() * factor, minScale, maxScale);
  // Equal scales stay equal through one call. Unequal ones are limited separately, so their ratio
  // can change once one of them reaches a limit.
  if (node->getScaleX() == node->getScaleY()) {
    node->setScale(scaleX);
    return;
  }
  float scaleY = clampMagnitude(node->getScaleY() * factor, minScale, maxScale);
  node->setScaleX(scaleX);
  node->setScaleY(scaleY);
}

void QVBase::pinchRotate(engine::Vec2 firstFinger, engine::Vec2 secondFinger) {
  float dx = secondFinger.x - firstFinger.x;
  float dy = secondFinger.y - firstFinger.y;
  if (dx == 0 && dy == 0) return;  // fingers on one point have no angle
  float angle = std::atan(std::fabs(dy) / std::fabs(dx)) * kRadiansToDegrees;
  // The arctangent was taken from absolute distances, so the signs now mirror it into the other
  // quadrants: dx -10 with dy 10 gives 135, dx -10 with dy -10 gives 225, and dx 10 with dy -10
  // gives 315.
  if (dy > 0 && dx < 0) {
    angle = 180 - angle;
  } else if (dy < 0 && dx < 0) {
    angle += 180;
  } else if (dy < 0 && dx > 0) {
    angle = 360 - angle;
  }
  // The first call of a pinch only stores the angle, so rotation starts a move later than scaling.
  if (pinchLastAngle_ != 0) {
    engine::Node* node = nodeInstance();
    // A growing finger angle lowers the node's rotation: from 10, a change of 20 gives -10,
    // wrapped to 350. The wrap also absorbs the jump at a full turn: fingers going from 350 to 10
    // take a rotation of 100 to 440, then to 80.
    float rotation = node->getRotation() - (angle - static_cast<float>(pinchLastAngle_));
    if (rotation > 360) {
      rotation -= 360;
    } else if (rotation < 0) {
      rotation += 360;
    }
    node->setRotation(rotation);
  }
  pinchLastAngle_ = angle;
}

float QVBase::windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

// The list is not read: whichever finger ended, the pinch stops and its readings are cleared.
void QVBase::touchesEnded(const std::vector<engine::Touch*>&) {
  pinching_ = false;  // multiTouch stays until the single touch ends: no click after a pinch
  pinchLastDistance_ = pinchLastAngle_ = 0;
}

void QVBase::touchesCancelled(const std::vector<engine::Touch*>&) {
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "touchesCancelled", "touches cancelled");
  resetVariable();
}

// Forgets the touch without sending events. The lock is freed only when this node's touch holds
// it, so resetting an idle node leaves another node's drag alone.
void QVBase::resetVariable() {
  if (movingTouchId_ != -1 && globalMovingTouchId == movingTouchId_) globalMovingTouchId = -1;
  movingTouchId_ = -1;
  touching_ = multiTouch_ = pinching_ = false;
  pinchLastDistance_ = pinchLastAngle_ = 0;
}

// --- Highlight and selection ---

void QVBase::noClickMoveEffect() {
  // Clears the colour and opacity effects only; a selected suffix still makes wantsHighlight ask
  // for a highlight.
  moveEffect = clickEffect = false;
  effectColor = engine::Color3B::white();
  effectOpacity = 255;
  effectOpacityEnabled = effectColorEnabled = false;
}

void QVBase::defaultClickMoveEffect() {
  moveEffect = clickEffect = true;
  effectColor = {166, 166, 166};
  effectOpacity = 180;
  effectOpacityEnabled = effectColorEnabled = true;
}

void QVBase::setSelectedSpriteSuffix(const char* suffix, const char* fileName, bool flag) {
  // A null suffix turns the texture swap off, while a null file name keeps the name set earlier.
  selectedSpriteSuffix_ = suffix ? std::optional<std::string>(suffix) : std::nullopt;
  if (fileName) selectedFileName_ = fileName;
  selectedSuffixFlag_ = flag;
}

void QVBase::setDisabledSpriteSuffix(const char* suffix, const char* fileName) {
  disabledSpriteSuffix_ = suffix ? std::optional<std::string>(suffix) : std::nullopt;
  if (fileName) disabledFileName_ = fileName;
}

// Each kind of highlight has its own switch. Turning it off sets white and opacity 255 rather than
// bringing back earlier values, so a node with its own tint or transparency should not have those
// switches on.
void QVBase::setEffect(bool on) {
  if (selectedSpriteSuffix_) {
    if (on) {
      loadSpriteTextureAddSuffix(selectedSpriteSuffix_->c_str(), selectedFileName_.c_str(),
                                 selectedSuffixFlag_);
    } else {
      loadSpriteTextureRemoveSuffix(selectedSpriteSuffix_->c_str(), selectedSuffixFlag_);
    }
  }
  if (showSelectedFrameEnabled) showSelectedFrame(on);
  if (effectColorEnabled) setColor2(on ? effectColor : engine::Color3B::white());
  if (effectOpacityEnabled) setOpacity2(on ? effectOpacity : 255);
}

void QVBase::setIsSelected(bool selected) {
  isSelected_ = selected;
  setEffect(selected);  // a selected node stays highlighted
  if (selected && toggleSelect && radioSelect) {
    // The former choice is deselected by its own call, so its highlight goes off and its selected
    // event is sent before this node's. That inner call passes false and so goes no further.
    if (toggleSelectedObj && toggleSelectedObj != this) toggleSelectedObj->setIsSelected(false);
    toggleSelectedObj = this;
  }
  doEventSelected(nodeInstance());
}

// --- Touch area, enabling, saved state ---

void QVBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace) {
  customizeTouchRectEnabled_ = true;
  customizeTouchRect_ = rect;
  customizeTouchRectInNode_ = inNodeSpace;
}

void QVBase::setEnabled(bool enabled, bool) { enabled_ = enabled; }

void QVBase::setNewTouchPriority(int priority) {
  touchPriority = priority;
  engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  engine::TouchDelegate* delegate = touchDelegateInstance();
  // The dispatcher is told only about a delegate it already holds; otherwise the new priority is
  // just stored.
  if (delegate && dispatcher->isRegistered(delegate)) dispatcher->setPriority(priority, delegate);
}

// There is one saved slot per property, so saving again replaces the earlier value.
void QVBase::saveCurrentPosition() { savedPosition_ = nodeInstance()->getPosition(); }

void QVBase::saveCurrentScale() {
  savedScaleX_ = nodeInstance()->getScaleX();
  savedScaleY_ = nodeInstance()->getScaleY();
}

void QVBase::saveCurrentZOrder() { savedZOrder_ = nodeInstance()->getZOrder(); }

void QVBase::restoreSavedZOrder() { nodeInstance()->setZOrder(savedZOrder_); }

void QVBase::saveCurrentRotate() { savedRotate_ = nodeInstance()->getRotation(); }

void QVBase::saveCurrentEnabled(bool recursive) {
  savedEnabled_ = enabled_;
  if (!recursive) return;
  for (QVBase* child : frameworkChildren()) child->saveCurrentEnabled(true);
}

void QVBase::restoreSavedEnabled(bool recursive) {
  enabled_ = savedEnabled_;
  if (!recursive) return;
  for (QVBase* child : frameworkChildren()) child->restoreSavedEnabled(true);
}

void QVBase::setAutoRegisterTouchDelegate(bool autoRegister, bool recursive) {
  autoRegisterTouchDelegate_ = autoRegister;
  if (!recursive) return;
  for (QVBase* child : frameworkChildren()) child->setAutoRegisterTouchDelegate(autoRegister, true);
}

// Looks at direct children only. The recursive calls built on it therefore do not reach a
// framework node that sits below a plain one.
std::vector<QVBase*> QVBase::frameworkChildren() const {
  std::vector<QVBase*> result;
  for (engine::Node* child : nodeInstance()->getChildren())
    if (QVBase* base = convertToQVBase(child)) result.push_back(base);
  return result;
}

// --- Class-wide ---

QVBase* QVBase::convertToQVBase(engine::Node* node) { return dynamic_cast<QVBase*>(node); }

// Gives -1 for a null node as well as for one that is not a framework node, since the cast yields
// null for both.
int QVBase::nodeQVInstanceType(engine::Node* node) {
  QVBase* base = convertToQVBase(node);
  return base ? base->qvInstanceType() : -1;
}

void QVBase::copyProperties(QVBase* from, QVBase* to, bool copyEvents) {
  if (!from || !to) return;
  // kSelected is left out because it is copied only after setIsSelected has run below; the copy
  // thus does not report its initial selection to the source's handler.
  static constexpr Event kCopiedEvents[] = {kTouchAble, kClick, kDblClick, kMoveEnded,
                                            kTouchEnded, kMoving, kBeforeMoving, kWillMoveTo};
  if (copyEvents) {
    to->callbackTarget_ = from->callbackTarget_;
    for (Event e : kCopiedEvents) to->handlers_[e] = from->handlers_[e];
  }
  engine::Node* source = from->nodeInstance();
  engine::Node* copy = to->nodeInstance();
  copy->setScaleX(source->getScaleX());
  copy->setScaleY(source->getScaleY());
  copy->setRotation(source->getRotation());
  copy->setAnchorPoint(source->getAnchorPoint());
  copy->setPosition(source->getPosition());
  copy->setVisible(source->isVisible());
  if (copyEvents) {
    to->moveAble = from->moveAble;
    to->moveX = from->moveX;
    to->moveY = from->moveY;
    to->clickAble = from->clickAble;
    to->touchPriority = from->touchPriority;
    to->swallowTouches = from->swallowTouches;
    to->moveEffect = from->moveEffect;
    to->clickEffect = from->clickEffect;
    to->effectColor = from->effectColor;
    to->effectOpacity = from->effectOpacity;
    to->effectColorEnabled = from->effectColorEnabled;
    to->effectOpacityEnabled = from->effectOpacityEnabled;
  }
  if (from->customizeTouchRectEnabled_)
    to->setCustomizeTouchRect(from->customizeTouchRect_, from->customizeTouchRectInNode_);
  to->toggleSelect = from->toggleSelect;
  to->radioSelect = from->radioSelect;
  to->showSelectedFrameEnabled = from->showSelectedFrameEnabled;
  to->setSelectedSpriteSuffix(from->selectedSpriteSuffix_ ? from->selectedSpriteSuffix_->c_str()
                                                          : nullptr,
                              from->selectedFileName_.c_str(), false);
  // Must follow the effect, suffix and radio settings, because it applies the highlight from them.
  // In radio mode, copying the currently chosen node makes the copy the chosen one and deselects
  // the source.
  to->setIsSelected(from->isSelected_);
  if (copyEvents) {
    to->pinchScaleEnabled = from->pinchScaleEnabled;
    to->minScale = from->minScale;
    to->maxScale = from->maxScale;
    to->pinchRotateEnabled = from->pinchRotateEnabled;
    to->handlers_[kSelected] = from->handlers_[kSelected];
  }
  to->enabled_ = from->enabled_;
  to->userData2_ = from->userData2_;
  to->invisibleTouchAble_ = from->invisibleTouchAble_;
  to->relativeMove_ = from->relativeMove_;
  to->userTag_ = from->userTag_;
}

// --- Saved state restored over time, and node actions ---

void QVBase::restoreSavedPosition(float duration) {
  engine::Node* node = nodeInstance();
  // A positive duration only starts an action, so the saved position is reached later; zero or
  // less sets it before returning. Scale and rotation are restored in the same way.
  if (duration > 0) {
    node->runAction(engine::MoveTo::create(duration, savedPosition_));
  } else {
    node->setPosition(savedPosition_);
  }
}

void QVBase::restoreSavedScale(float duration) {
  engine::Node* node = nodeInstance();
  if (duration > 0) {
    node->runAction(engine::ScaleTo::create(duration, savedScaleX_, savedScaleY_));
    return;
  }
  node->setScaleX(savedScaleX_);
  node->setScaleY(savedScaleY_);
}

void QVBase::restoreSavedRotate(float duration) {
  engine::Node* node = nodeInstance();
  if (duration > 0) {
    node->runAction(engine::RotateTo::create(duration, savedRotate_));
  } else {
    node->setRotation(savedRotate_);
  }
}

void QVBase::runActionRotateForever(float duration) {
  // Each pass is one full turn lasting the given duration and ends at the angle it began with, so
  // the repeats join without a jump.
  nodeInstance()->runAction(
      engine::RepeatForever::create(engine::RotateBy::create(duration, 360)));
}

void QVBase::runActionScaleTo(float duration, float scale) {
  nodeInstance()->runAction(engine::ScaleTo::create(duration, scale));
}

void QVBase::runActionScaleTo(float duration, float scaleX, float scaleY) {
  nodeInstance()->runAction(engine::ScaleTo::create(duration, scaleX, scaleY));
}

void QVBase::runActionMoveTo(float duration, engine::Vec2 point, float delay) {
  engine::FiniteTimeAction* move = engine::MoveTo::create(duration, point);
  // The wait is added only for a positive delay; otherwise the move runs by itself.
  if (delay > 0) move = engine::Sequence::create(engine::DelayTime::create(delay), move);
  nodeInstance()->runAction(move);
}

void QVBase::runActionMoveTo(float duration, float x, float y, float delay) {
  runActionMoveTo(duration, engine::Vec2{x, y}, delay);
}

void QVBase::runActionMoveIn(float duration, engine::Vec2 offset, float delay) {
  engine::Node* node = nodeInstance();
  // The current position is the destination, so the node must be at its resting place when this is
  // called. With home at (100, 50) and offset (-200, 0) it waits hidden at (-100, 50), then
  // appears and slides home.
  engine::Vec2 home = node->getPosition();
  node->setPosition(home + offset);
  node->setVisible(false);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::Show::create(),
                                           engine::MoveTo::create(duration, home)));
}

void QVBase::runActionMoveOut(float duration, engine::Vec2 offset, float delay) {
  engine::Node* node = nodeInstance();
  // Read at the call, so this is where the node ends up even if it is moved during the delay.
  engine::Vec2 home = node->getPosition();
  // Ends back in place, hidden.
  node->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::MoveTo::create(duration, home + offset),
      engine::Hide::create(), engine::MoveTo::create(0, home)));
}

void QVBase::runActionDelayRemove(float delay) {
  // The wait and the removal form one sequence on the node, so stopping the node's actions before
  // the delay is over also drops the removal.
  nodeInstance()->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), QVActionRemove::create()));
}

// --- Selection frame ---

void QVBase::createSelectedFrames() {
  engine::Node* node = nodeInstance();
  // One picture serves all four corners by flipping. The order is top left, top right, bottom
  // right, bottom left, and must match resetSelectedFramePos.
  static constexpr struct { bool flipX, flipY; } kCorners[] = {
      {false, false}, {true, false}, {true, true}, {false, true}};
  for (std::size_t i = 0; i < selectedFrames_.size(); ++i) {
    engine::Sprite* corner = engine::Sprite::create(kSelectedFrameFile);
    if (!corner) return;  // logged by the sprite; the frame stays incomplete
    corner->setFlipX(kCorners[i].flipX);
    corner->setFlipY(kCorners[i].flipY);
    node->addChild(corner);
    selectedFrames_[i] = corner;
  }
}

void QVBase::showSelectedFrame(bool show) {
  // The corners are made on the first call, even one that hides them, and are reused afterwards.
  if (!selectedFrames_[0]) createSelectedFrames();
  for (engine::Sprite* corner : selectedFrames_)
    if (corner) corner->setVisible(show);
  // Comes after the visibility change, because positions are not updated while the corners are
  // hidden.
  resetSelectedFramePos();
}

void QVBase::resetSelectedFramePos() {
  // Corners are filled in order, so a fourth one means that all four exist; an incomplete frame is
  // not positioned.
  if (!selectedFrames_[3] || !selectedFrames_[0]->isVisible()) return;
  engine::Rect r = getContentRectNotTransform();
  selectedFrames_[0]->setPosition(engine::Vec2{r.minX(), r.maxY()});
  selectedFrames_[1]->setPosition(engine::Vec2{r.maxX(), r.maxY()});
  selectedFrames_[2]->setPosition(engine::Vec2{r.maxX(), r.minY()});
  selectedFrames_[3]->setPosition(engine::Vec2{r.minX(), r.minY()});
}
