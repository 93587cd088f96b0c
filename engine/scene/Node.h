#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Touch;

// An element of the scene graph.
//
// Coordinates are design units with y up. A node's position is where its anchor point (a fraction
// of its content size) sits in the parent's space, unless the anchor is ignored for positioning
// (layers and scenes), in which case the position is where the node's origin sits; scale and
// rotation always turn around the anchor. Positive rotation, in degrees, turns clockwise on screen.
//
// Children are retained and kept in z order; equal z keeps the order of arrival (addChild and
// reorderChild give a child a new arrival number). Opacity and colour belong to the node itself
// and do not cascade to children.
//
// Life cycle: onEnter when the node joins a running scene (after its parent, before its
// children), onEnterTransitionDidFinish once the scene's entering transition is over,
// onExitTransitionDidStart and onExit when it leaves, cleanup (actions and callbacks stopped,
// recursively) when it is removed for good. A node's callbacks and actions are paused while it is
// not running. The scene graph must not change while it is being drawn.
//
// A subclass that overrides one overload of addChild should add `using Node::addChild;` so that
// the other overloads stay visible.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node() = default;
  static Node* create();
  virtual bool init();
  ~Node() override;

  // Children.
  virtual void addChild(Node* child);  // with the child's own z order
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  Node* getChildByTag(int tag) const;  // the first in z order
  // In drawing order. Copy it before adding or removing children while going through it.
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  virtual void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int zOrder);
  virtual void setZOrder(int zOrder);  // reorders within the parent
  int getZOrder() const { return zOrder_; }
  std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  int getTag() const { return tag_; }
  virtual void setTag(int tag) { tag_ = tag; }

  // Geometry. Not virtual: moving a node is a store the CPU need not wait for, where a virtual
  // call would first have to read the node's vtable pointer from memory.
  void setPosition(Vec2 position) { position_ = position, transformDirty_ = true; }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor, transformDirty_ = true; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore, transformDirty_ = true; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(Size size) { contentSize_ = size, transformDirty_ = true; }
  Size getContentSize() const { return contentSize_; }
  void setScale(float scale) { scaleX_ = scaleY_ = scale, transformDirty_ = true; }
  float getScale() const { return scaleX_; }  // meaningful when both scales are equal
  void setScaleX(float scale) { scaleX_ = scale, transformDirty_ = true; }
  void setScaleY(float scale) { scaleY_ = scale, transformDirty_ = true; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees) { rotation_ = degrees, transformDirty_ = true; }
  float getRotation() const { return rotation_; }

  // Appearance. Flipping means something only to nodes that draw a picture (sprites).
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  virtual std::uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  virtual const Color3B& getColor() const { return color_; }
  virtual void setFlipX(bool) {}
  virtual void setFlipY(bool) {}
  virtual bool isFlipX() const { return false; }
  virtual bool isFlipY() const { return false; }

  // Attached data: the user object is retained, the user data is not owned.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // Transforms. Node space has its origin at the bottom-left of the content rectangle. The
  // node-to-parent transform is computed again only after the geometry changed.
  const AffineTransform& nodeToParentTransform() const {
    if (transformDirty_) updateTransform();
    return toParent_;
  }
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The same relative to the anchor point.
  Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
  Rect boundingBox() const;  // the content rectangle in the parent's space

  // Life cycle.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();

  // Actions.
  Action* runAction(Action* action);  // returns the action
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t numberOfRunningActions() const;

  // Scheduling. A key identifies a callback of this node; scheduling a key again updates its
  // interval. Callbacks run only while the node is running and not paused.
  void scheduleUpdate(int priority = 0);  // calls update(dt) every frame
  void unscheduleUpdate();
  virtual void update(float dt) {}
  void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // Drawing: visit draws this node and its subtree (children with z < 0 behind the node), unless
  // the node is invisible. draw paints the node alone; nodeToWorld maps node space to design units.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

 protected:
  Scheduler& scheduler() const;
  ActionManager& actionManager() const;
  void setParent(Node* parent) { parent_ = parent; }

 private:
  void insertChild(Node* child, int zOrder);
  void detachChild(Node* child, bool cleanup);
  void sortChildrenIfNeeded() const;
  void updateTransform() const;
  template <typename Fn>
  void forEachChild(Fn fn);

  // Ordered by use: what setPosition and visit touch every frame comes first, so that a node
  // being drawn costs as few cache lines as possible.
  int zOrder_ = 0;
  mutable std::vector<Node*> children_;  // retained
  Vec2 position_;
  mutable bool transformDirty_ = true;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  mutable bool childrenNeedSorting_ = false;
  float rotation_ = 0;
  float scaleX_ = 1;
  float scaleY_ = 1;
  mutable AffineTransform toParent_;
  Vec2 anchor_;
  Size contentSize_;

  Node* parent_ = nullptr;
  std::uint64_t orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::uint8_t opacity_ = 255;
  Color3B color_ = Color3B::white();
  Ref* userObject_ = nullptr;
  void* userData_ = nullptr;
  bool running_ = false;
  bool detaching_ = false;  // between the start and the end of its removal from the parent
};

}  // namespace engine
