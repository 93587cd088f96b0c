#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "framework/QVTouchEvent.h"

namespace engine {
class Node;
class Sprite;
class Touch;
class TouchDelegate;
}  // namespace engine

// The event mixin of every interactive framework node (QVSprite, QVLayer, the skeleton node and
// their subclasses). The node forwards the touch dispatcher's calls here; the mixin claims
// touches that hit the node, drags it, highlights it while pressed, recognises clicks and double
// clicks, keeps a toggle or radio selection, pinches (scale and rotation with a second finger) and
// keeps saved copies of position, scale, rotation, z-order and enabled state.
//
// Callbacks are a target plus a member function of the target's class; a node has one target for
// all of them. Events during one touch, in order: touch able, before moving, will move to, moving,
// then click or double click, move ended, touch ended. Touch cancelled comes before the end
// processing of a cancelled touch. Selected fires whenever the selection is set.
//
// Coordinates are design units: world space is the touch location, parent space the touch in the
// node space of the node's parent (the space of the node's position).
class QVBase {
 public:
  enum Event { kTouchAble, kClick, kDblClick, kBeforeMoving, kWillMoveTo, kMoving, kMoveEnded,
               kTouchEnded, kTouchCancelled, kSelected, kEventCount };
  // Calls the member function on the target; the answer matters for before moving and will move to.
  using Invoker = std::function<bool(void* target, engine::Node* node, void* data)>;

  static constexpr std::int64_t kClickToleranceUnits = 15;  // a touch that strays this far is no click
  static constexpr float kDirectionThreshold = 20;          // units per move that count as a turn
  static constexpr const char* kSelectedFrameFile = "base/frameleft.png";  // the top-left corner

  QVBase();
  virtual ~QVBase();
  QVBase(const QVBase&) = delete;
  QVBase& operator=(const QVBase&) = delete;

  // --- Dispatch; widgets override these to intercept their children's events ---
  virtual void doEventTouchAble(engine::Node* node, void* data);
  virtual void doEventClick(engine::Node* node, void* data);
  virtual void doEventDblClick(engine::Node* node, void* data);
  virtual bool doEventBeforeMoving(engine::Node* node, void* data);  // true when unregistered
  virtual bool doEventWillMoveTo(engine::Node* node, void* data);    // true when unregistered
  virtual void doEventMoving(engine::Node* node, void* data);
  virtual void doEventMoveEnded(engine::Node* node, void* data);
  virtual void doEventSelected(engine::Node* node);
  virtual void doEventTouchEnded(engine::Node* node, void* data);
  virtual void doEventTouchCancelled(engine::Node* node, void* data);
  virtual void doOnEnter() {}
  virtual void doOnExit();

  // --- Touch processing, forwarded unchanged by the node class ---
  virtual void addTouchDelegate() = 0;
  // Within the touch area (the content, or the custom rectangle), or within the minimum touch
  // size about its middle.
  virtual bool containsTouchLocation(engine::Touch* touch);
  engine::Rect touchRectInWorld();  // the touch area's bounding rectangle in world space
  virtual bool touchBegan(engine::Touch* touch);
  virtual void touchMoved(engine::Touch* touch);
  virtual void touchEnded(engine::Touch* touch);
  virtual void touchCancelled(engine::Touch* touch);
  virtual QVTouchEvent newTouchEndedEvent(engine::Touch* touch);
  virtual void touchesBegan(const std::vector<engine::Touch*>& touches);
  virtual void touchesMoved(const std::vector<engine::Touch*>& touches);
  virtual void touchesEnded(const std::vector<engine::Touch*>& touches);
  virtual void touchesCancelled(const std::vector<engine::Touch*>& touches);

  // --- Supplied by the node class ---
  virtual engine::Node* nodeInstance() const = 0;
  virtual void loadSpriteTexture(bool async) = 0;
  virtual void unloadSpriteTexture() = 0;
  virtual engine::Size getContentScaleSize() = 0;
  virtual engine::Rect getContentRectInWorld() = 0;
  virtual engine::Rect getContentRectNotTransform() = 0;  // node space; used for hit tests
  virtual void setOpacity2(std::uint8_t opacity) = 0;
  virtual void setColor2(const engine::Color3B& color) = 0;
  virtual engine::Color3B getColor2() = 0;
  virtual void runActionFadeIn(float duration, float delay, bool includeHidden, int depth,
                               bool stopActions) = 0;
  virtual void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                                bool stopActions) = 0;
  virtual void runActionFadeTo(float duration, std::uint8_t opacity, float delay,
                               bool stopActions) = 0;
  virtual QVBase* clone(bool copyEvents, bool cloneChildren) = 0;
  virtual void setEnabled(bool enabled, bool recursive);  // here only the flag
  virtual bool isEnabled() const { return enabled_; }
  virtual void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) = 0;
  virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;

  // --- Callback registration. A non-null target becomes the target of every callback of the
  // node; a null target keeps the current one (which must be of the function's class). ---
  template <class T>
  void setOnTouchAble(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kTouchAble, target, invoker(fn));
  }
  template <class T>
  void setOnClick(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kClick, target, invoker(fn));
    if (target) clickAble = true;
  }
  template <class T>
  void setOnDblClick(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kDblClick, target, invoker(fn));
    if (target) clickAble = true;
  }
  template <class T>
  void setOnBeforeMoving(std::type_identity_t<T>* target, bool (T::*fn)(engine::Node*, void*)) {
    setHandler(kBeforeMoving, target, invoker(fn));
  }
  template <class T>
  void setOnWillMoveTo(std::type_identity_t<T>* target, bool (T::*fn)(engine::Node*, void*)) {
    setHandler(kWillMoveTo, target, invoker(fn));
  }
  template <class T>
  void setOnMoving(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kMoving, target, invoker(fn));
    if (target) moveAble = true;
  }
  template <class T>
  void setOnMoveEnded(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kMoveEnded, target, invoker(fn));
    if (target) moveAble = true;
  }
  template <class T>
  void setOnTouchEnded(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kTouchEnded, target, invoker(fn));
  }
  template <class T>
  void setOnTouchCancelled(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setHandler(kTouchCancelled, target, invoker(fn));
  }
  template <class T>
  void setOnSelected(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*)) {
    setHandler(kSelected, target, [fn](void* t, engine::Node* node, void*) {
      (static_cast<T*>(t)->*fn)(node);
      return true;
    });
  }
  bool hasHandler(Event event) const { return static_cast<bool>(handlers_[event]); }
  void* getCallbackTarget() const { return callbackTarget_; }

  // --- Highlight and selection ---
  void noClickMoveEffect();
  void defaultClickMoveEffect();
  void setSelectedSpriteSuffix(const char* suffix, const char* fileName, bool flag);
  void setSelectedFileName(const char* name) { setSelectedSpriteSuffix("|", name, false); }
  void setDisabledSpriteSuffix(const char* suffix, const char* fileName);
  void setDisabledFileName(const char* name) { setDisabledSpriteSuffix("|", name); }
  void setNormalFileName(const std::string& name) { normalFileName_ = name; }
  const std::string& getNormalFileName() const { return normalFileName_; }
  void setEffect(bool on);
  void setIsSelected(bool selected);
  bool getIsSelected() const { return isSelected_; }
  static QVBase* getToggleSelectedObj() { return toggleSelectedObj; }
  void showSelectedFrame(bool show);
  void resetSelectedFramePos();

  // --- Touch area and behaviour ---
  void setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace);
  const engine::Rect& getCustomizeTouchRect() const { return customizeTouchRect_; }
  void cancelCustomizeTouchRect() { customizeTouchRectEnabled_ = false; }
  void setCustomizeMoveAbleRect(const engine::Rect& rect) { moveAbleRect = rect; }
  const engine::Rect& getCustomizeMoveAbleRect() const { return moveAbleRect; }
  void setInvisibleTouchAble(bool able) { invisibleTouchAble_ = able; }
  void setRelativeMove(bool relative) { relativeMove_ = relative; }
  bool isMaybeClick() const { return maybeClick_; }
  void setNewTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority; }
  bool isTouching() const { return touching_; }
  // The node as the touch dispatcher knows it.
  virtual engine::TouchDelegate* touchDelegateInstance() = 0;
  bool isPinching() const { return pinching_; }

  // --- Saved state ---
  void saveCurrentPosition();
  engine::Vec2 getSavedPosition() const { return savedPosition_; }
  void setSavedPosition(engine::Vec2 position) { savedPosition_ = position; }
  void restoreSavedPosition(float duration);  // seconds; 0 = at once, else a linear glide
  void saveCurrentScale();
  float getSavedScale() const { return savedScaleX_; }
  float getSavedScaleX() const { return savedScaleX_; }
  float getSavedScaleY() const { return savedScaleY_; }
  void restoreSavedScale(float duration);
  void saveCurrentZOrder();
  int getSavedZOrder() const { return savedZOrder_; }
  void restoreSavedZOrder();
  void saveCurrentRotate();
  float getSavedRotate() const { return savedRotate_; }
  void restoreSavedRotate(float duration);
  void saveCurrentEnabled(bool recursive);
  void restoreSavedEnabled(bool recursive);  // the flag only, no texture change

  // --- Tags and life cycle ---
  void setUserTag(float tag) { userTag_ = tag; }
  float getUserTag() const { return userTag_; }
  void setUserData2(void* data) { userData2_ = data; }
  void* getUserData2() const { return userData2_; }
  void setAutoRegisterTouchDelegate(bool autoRegister, bool recursive);
  bool isAutoRegisterTouchDelegate() const { return autoRegisterTouchDelegate_; }
  void resetVariable();

  // --- Actions on the node (seconds, design units, degrees) ---
  void runActionRotateForever(float duration);
  void runActionScaleTo(float duration, float scale);
  void runActionScaleTo(float duration, float scaleX, float scaleY);
  void runActionMoveTo(float duration, engine::Vec2 point, float delay);
  void runActionMoveTo(float duration, float x, float y, float delay);
  void runActionMoveIn(float duration, engine::Vec2 offset, float delay);
  void runActionMoveOut(float duration, engine::Vec2 offset, float delay);
  void runActionDelayRemove(float delay);

  // --- Class-wide ---
  // The mixin part of a framework node; null for null and for any other node.
  static QVBase* convertToQVBase(engine::Node* node);
  // 1 framework sprite, 2 framework layer, 3 framework skeleton node, -1 otherwise.
  static int nodeQVInstanceType(engine::Node* node);
  int getQVInstanceType() const { return qvInstanceType(); }
  virtual int qvInstanceType() const = 0;  // the value nodeQVInstanceType gives for this node
  static void copyProperties(QVBase* from, QVBase* to, bool copyEvents);
  static int getGlobalMovingTouchId() { return globalMovingTouchId; }
  // Every node takes touches over at least this width and height of world space about the middle
  // of its content (a small node thus reaches a fingertip); 0, the default, keeps the content.
  static void setMinimumTouchSize(float worldUnits) { minimumTouchSize = worldUnits; }
  static float getMinimumTouchSize() { return minimumTouchSize; }
  // rect grown about its middle to at least size across each way.
  static engine::Rect grownTo(const engine::Rect& rect, float size);

  // --- Flags owners set directly ---
  bool touchAble = false;  // register even without click or move callbacks
  bool moveAble = false;
  bool moveX = true;
  bool moveY = true;
  bool moveEffect = true;
  engine::Rect moveAbleRect;  // bounds of the dragged position; zero width and height = none
  bool clickAble = false;
  std::int64_t doubleClickInterval = 250;  // ms
  bool clickEffect = true;
  bool pinchScaleEnabled = false;
  float minScale = 0.5f;  // limits of the absolute pinch scale
  float maxScale = 2.0f;
  bool pinchRotateEnabled = false;
  bool effectOpacityEnabled = true;
  std::uint8_t effectOpacity = 200;
  bool effectColorEnabled = true;
  engine::Color3B effectColor{166, 166, 166};
  int touchPriority = 0;
  bool swallowTouches = false;
  bool exclusiveTouch = true;  // refuse a touch while another finger owns globalMovingTouchId
  bool toggleSelect = false;
  bool radioSelect = true;
  bool showSelectedFrameEnabled = false;

 protected:
  bool hasSelectedSuffix() const { return selectedSpriteSuffix_.has_value(); }
  bool hasDisabledSuffix() const { return disabledSpriteSuffix_.has_value(); }
  const char* disabledSpriteSuffix() const {
    return disabledSpriteSuffix_ ? disabledSpriteSuffix_->c_str() : nullptr;
  }
  const std::string& disabledFileName() const { return disabledFileName_; }
  // Children of the node that carry the mixin, in drawing order.
  std::vector<QVBase*> frameworkChildren() const;

 private:
  bool touchAreaContains(engine::Touch* touch);
  template <class T>
  static Invoker invoker(void (T::*fn)(engine::Node*, void*)) {
    return [fn](void* t, engine::Node* node, void* data) {
      (static_cast<T*>(t)->*fn)(node, data);
      return true;
    };
  }
  template <class T>
  static Invoker invoker(bool (T::*fn)(engine::Node*, void*)) {
    return [fn](void* t, engine::Node* node, void* data) {
      return (static_cast<T*>(t)->*fn)(node, data);
    };
  }
  void setHandler(Event event, void* target, Invoker invoker);
  bool dispatch(Event event, engine::Node* node, void* data);

  bool refusesTouch(engine::Touch* touch);
  void claimTouch(engine::Touch* touch);
  bool wantsHighlight() const;
  engine::Vec2 toParentSpace(engine::Vec2 world) const;
  void updateDirection(engine::Vec2 world);
  engine::Vec2 proposedPosition(engine::Vec2 parentTouch) const;
  void dragTo(engine::Touch* touch, engine::Vec2 parentTouch);
  void fireClick(engine::Touch* touch);
  void releaseTouch();
  void pinchScale(float distance);
  void pinchRotate(engine::Vec2 firstFinger, engine::Vec2 secondFinger);
  void createSelectedFrames();
  static float windowWidth();

  static float minimumTouchSize;
  static int globalMovingTouchId;      // the touch pressing or dragging a framework node; -1 none
  static QVBase* toggleSelectedObj;    // the node selected in radio mode

  std::int64_t lastClickTime_ = 0;
  std::array<engine::Sprite*, 4> selectedFrames_{};  // children of the node, not retained
  double pinchLastDistance_ = 0;                     // 0 = no pinch step yet
  double pinchLastAngle_ = 0;                        // degrees; 0 = no rotate step yet
  void* userData2_ = nullptr;
  engine::Vec2 startNodePosition_;
  engine::Vec2 startTouchInParent_;
  engine::Vec2 startTouchInWorld_;
  engine::Vec2 lastTouchInParent_;
  engine::Vec2 lastTouchInWorld_;
  engine::Vec2 directionChangePoint_;
  engine::Vec2 maxDelta_;
  bool relativeMove_ = false;
  std::int64_t touchBeganTime_ = 0;
  bool lastDirectionX_ = false;
  bool lastDirectionY_ = false;
  bool firstMove_ = false;
  int movingTouchId_ = -1;
  int firstTouchId_ = -1;
  bool touching_ = false;
  bool pinching_ = false;
  bool multiTouch_ = false;  // a second finger came down; clears when the touch ends
  bool maybeClick_ = false;
  bool isSelected_ = false;
  bool customizeTouchRectEnabled_ = false;
  bool customizeTouchRectInNode_ = false;
  engine::Rect customizeTouchRect_;
  bool enabled_ = true;
  bool invisibleTouchAble_ = false;
  std::optional<std::string> selectedSpriteSuffix_;  // none = no pressed look
  std::string selectedFileName_;
  bool selectedSuffixFlag_ = false;
  std::string normalFileName_;
  std::optional<std::string> disabledSpriteSuffix_;
  std::string disabledFileName_;
  float userTag_ = -1.0f;
  engine::Vec2 savedPosition_;
  float savedScaleX_ = 1.0f;
  float savedScaleY_ = 1.0f;
  int savedZOrder_ = 0;
  float savedRotate_ = 0;
  bool savedEnabled_ = true;
  bool autoRegisterTouchDelegate_ = true;
  void* callbackTarget_ = nullptr;
  std::array<Invoker, kEventCount> handlers_;
};
