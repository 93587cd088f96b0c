#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Touch.h"

namespace engine {

class TouchDelegate;

// A touch reported by the host: its id and its location in design units.
struct TouchPoint {
  int id = 0;
  Vec2 location;
};

// Offers touches to delegates.
//
// Targeted delegates come first, in priority order (lower first; equal priorities in registration
// order). A delegate that claims a touch in ccTouchBegan gets that touch's moves, end and cancel;
// when it also swallows, delegates behind it never see the touch. Standard delegates then receive
// the touches that are left, in the same priority order.
//
// Delegates added while a touch is being dispatched receive touches from the next dispatch on; a
// delegate removed while a touch is being dispatched receives no further call. Lifetime: a
// delegate that is a Ref is retained while registered (so it stays alive during a dispatch that
// removes it); any other delegate must be removed before it is destroyed.
class TouchDispatcher {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // Adding a delegate that is already registered (of the same kind) only changes its settings.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);  // both kinds
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  bool isRegistered(const TouchDelegate* delegate) const;

  // While disabled, new touches are ignored; touches already down still end or cancel.
  void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
  bool isDispatchEvents() const { return dispatchEvents_; }

  // Host input in design units. A began id that is already down, and moves, ends or cancels of
  // unknown ids, are ignored.
  void touchesBegan(const std::vector<TouchPoint>& points);
  void touchesMoved(const std::vector<TouchPoint>& points);
  void touchesEnded(const std::vector<TouchPoint>& points);
  void touchesCancelled(const std::vector<TouchPoint>& points);
  // Cancels every touch that is down (the host lost its input, or the application paused).
  void cancelAllTouches();
  std::size_t activeTouchCount() const { return active_.size(); }
  // The targeted delegates holding the touch of this id, in the order it was offered to them;
  // empty when no such touch is down.
  std::vector<TouchDelegate*> claimantsOf(int touchId) const;

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler;
  using HandlerList = std::vector<std::shared_ptr<Handler>>;

  void add(HandlerList& list, TouchDelegate* delegate, int priority, bool swallows);
  static void sortByPriority(HandlerList& list);
  std::vector<Touch*> collect(const std::vector<TouchPoint>& points, Phase phase);
  void dispatch(std::vector<Touch*> touches, Phase phase);
  bool offerTargeted(Handler& handler, Touch* touch, Phase phase);
  void offerStandard(Handler& handler, const std::vector<Touch*>& touches, Phase phase);
  void forget(const std::vector<Touch*>& touches);

  HandlerList targeted_;
  HandlerList standard_;
  std::map<int, RefPtr<Touch>> active_;
  std::uint64_t nextSequence_ = 0;
  bool dispatchEvents_ = true;
};

}  // namespace engine
