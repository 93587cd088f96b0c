/*
 * Keeps a tree of retained children, caches each node's transform to its parent, and carries
 * enter, exit, cleanup and draw calls down the tree. Adding or reordering children only marks the
 * list as unsorted; the next getChildren, on which drawing and the life cycle rely, sorts it. A
 * child added to a running node enters at once, and detachChild takes it through exit and optional
 * cleanup before letting it go. Actions and timed callbacks are held by the Director's managers
 * with the node as target; onEnter resumes them and onExit pauses them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace engine {
namespace {
// Shared by all nodes and only increased, so two insertions do not get the same number and a tie
// in z order has one answer.
std::uint64_t nextOrderOfArrival = 1;
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
  // A node may be destroyed when there is no Director. The callback made by scheduleUpdate
  // captures this node, so it must be unscheduled before the node's memory goes.
  if (Director* director = Director::existingInstance()) {
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
  }
  for (Node* child : children_) {
    // A child that is also held elsewhere outlives this node and must not keep a pointer to it.
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
}

Scheduler& Node::scheduler() const { return *Director::getInstance()->getScheduler(); }

ActionManager& Node::actionManager() const { return *Director::getInstance()->getActionManager(); }

// ---- children ----

void Node::addChild(Node* child) {
  if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
  if (child) addChild(child, zOrder, child->tag_);
}

// A child that still has a parent is refused, even when the assertion lets execution go on. The
// parent link and the list entry are set before onEnter, so the child's handlers find it already
// in the tree.
void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child || child == this) return;
  MB_ASSERT(!child->parent_, "Node", ChildHasParent);
  if (child->parent_) return;
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, zOrder);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->orderOfArrival_ = nextOrderOfArrival++;
  children_.push_back(child);
  childrenNeedSorting_ = true;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren()) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenNeedSorting_) return;
  // std::sort may swap equal elements, so the arrival number has to settle equal z. Removal needs
  // no new sort, since erasing keeps the others in order.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenNeedSorting_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    MB_LOGD("Node", "removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children = children_;
  for (Node* child : children) {
    if (child->parent_ == this) detachChild(child, cleanup);
  }
}

// The child leaves the running scene first, then the tree; the release may destroy it.
void Node::detachChild(Node* child, bool cleanup) {
  if (child->detaching_) return;  // removed again from its own exit handler
  RefPtr<Node> keep(child);
  child->detaching_ = true;
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Comes after onExit. Without cleanup, the actions and callbacks of a child that was running
  // stay paused and resume if it enters again.
  if (cleanup) child->cleanup();
  child->detaching_ = false;
  child->parent_ = nullptr;
  auto at = std::find(children_.begin(), children_.end(), child);
  if (at == children_.end()) return;  // removed meanwhile by its own exit handlers
  children_.erase(at);
  child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  child->zOrder_ = zOrder;
  // A new number is given even when z stays the same, which moves the child in front of its
  // equals: with A (1) and B (2) both at z 0, reordering A to 0 gives it 3 and draws it after B.
  child->orderOfArrival_ = nextOrderOfArrival++;
  childrenNeedSorting_ = true;
}

void Node::setZOrder(int zOrder) {
  if (parent_) {
    parent_->reorderChild(this, zOrder);
  } else {
    zOrder_ = zOrder;
  }
}

void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

// ---- transforms ----

// Moves the anchor to the origin, scales, rotates (clockwise for positive degrees) and moves the
// anchor to the position (or, when the anchor is ignored, the origin to the position).
void Node::updateTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 pivot = ignoreAnchor_ ? position_ + anchor : position_;
  float c = 1, s = 0;  // most nodes do not turn: no trigonometry for them
  if (rotation_ != 0) {
    // A positive angle turns anticlockwise when y points up, hence the minus: 90 degrees gives c =
    // 0 and s = -1, which sends the x axis (1, 0) to (0, -1).
    const float radians = -degreesToRadians(rotation_);
    c = std::cos(radians), s = std::sin(radians);
  }
  AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0, 0};
  // The translation puts the scaled and turned anchor on the pivot. With the anchor at (50, 50),
  // scale 2, no rotation and position (100, 100), the offset is (-100, -100) and the origin lands
  // on (0, 0).
  Vec2 offset = t.applyToVector(-anchor);
  t.tx = pivot.x + offset.x;
  t.ty = pivot.y + offset.y;
  toParent_ = t;
  transformDirty_ = false;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect{Vec2{}, contentSize_});
}

// ---- life cycle ----

// Children may add or remove siblings from their handlers: iterate over a retained copy and skip
// the ones that left meanwhile.
template <typename Fn>
void Node::forEachChild(Fn fn) {
  std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
  for (const RefPtr<Node>& child : children) {
    if (child->parent_ == this) fn(*child);
  }
}

void Node::onEnter() {
  // Set first, so that a child added by a handler from here on enters through addChild. The check
  // in the loop keeps one that was removed and added again meanwhile from entering twice.
  running_ = true;
  resumeSchedulerAndActions();
  forEachChild([](Node& child) {
    if (!child.running_) child.onEnter();
  });
}

void Node::onEnterTransitionDidFinish() {
  forEachChild([](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
  forEachChild([](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so that a child added by one of their handlers does not
  // enter a node that is leaving.
  running_ = false;
  forEachChild([](Node& child) {
    if (child.running_) child.onExit();
  });
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  forEachChild([](Node& child) { child.cleanup(); });
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // On a node that is not running the action is added paused and waits for onEnter.
  actionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const {
  return actionManager().numberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdate(int priority) {
  scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
  if (!running_) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval,
                    unsigned repeat, float delay) {
  scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
  if (!running_) scheduler().pauseTarget(this);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
  schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAllSelectors() {
  // The pause is read first and put back afterwards, so that clearing the callbacks does not also
  // resume a paused node.
  bool paused = scheduler().isTargetPaused(this);
  scheduler().unscheduleAllForTarget(this);
  if (paused) scheduler().pauseTarget(this);
}

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  AffineTransform world = nodeToParentTransform().concat(parentToWorld);
  const std::vector<Node*>& children = getChildren();
  std::size_t i = 0;
  // The list is sorted by z, so this loop stops at the first child that is not behind the node,
  // and the loop after draw goes on from there: children at -1, 0 and 2 give -1, the node, 0, 2.
  for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(renderer, world);
  draw(renderer, world);
  for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

}  // namespace engine
