#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/TouchDelegate.h"

namespace engine {

struct TouchDispatcher::Handler {
  TouchDelegate* delegate;
  Ref* retained;  // the delegate as a Ref, or null
  int priority;
  std::uint64_t sequence;
  bool swallows;
  bool removed = false;
  std::vector<const Touch*> claimed;

  Handler(TouchDelegate* d, int p, std::uint64_t s, bool swallow)
      : delegate(d), retained(dynamic_cast<Ref*>(d)), priority(p), sequence(s), swallows(swallow) {
    if (retained) retained->retain();
  }
  ~Handler() {
    if (retained) retained->release();
  }
  Handler(const Handler&) = delete;
  Handler& operator=(const Handler&) = delete;

  bool claims(const Touch* touch) const {
    return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
  }
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
  add(targeted_, delegate, priority, swallows);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  add(standard_, delegate, priority, false);
}

void TouchDispatcher::add(HandlerList& list, TouchDelegate* delegate, int priority, bool swallows) {
  if (!delegate) return;
  for (auto& handler : list) {
    if (handler->delegate != delegate) continue;
    handler->swallows = swallows;
    setPriority(priority, delegate);
    return;
  }
  list.push_back(std::make_shared<Handler>(delegate, priority, nextSequence_++, swallows));
  sortByPriority(list);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  auto drop = [delegate](const std::shared_ptr<Handler>& h) {
    if (h->delegate != delegate) return false;
    h->removed = true;  // a dispatch in progress holds the handler but skips it
    return true;
  };
  std::erase_if(targeted_, drop);
  std::erase_if(standard_, drop);
}

void TouchDispatcher::removeAllDelegates() {
  for (auto* list : {&targeted_, &standard_}) {
    for (auto& h : *list) h->removed = true;
    list->clear();
  }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  for (auto* list : {&targeted_, &standard_}) {
    for (auto& h : *list) {
      if (h->delegate == delegate) h->priority = priority;
    }
    sortByPriority(*list);
  }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  auto is = [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; };
  return std::any_of(targeted_.begin(), targeted_.end(), is) ||
         std::any_of(standard_.begin(), standard_.end(), is);
}

void TouchDispatcher::sortByPriority(HandlerList& list) {
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
  });
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
  if (!dispatchEvents_) return;
  dispatch(collect(points, Phase::Began), Phase::Began);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
  dispatch(collect(points, Phase::Moved), Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
  auto touches = collect(points, Phase::Ended);
  forget(touches);  // before the dispatch, so a delegate that cancels all touches skips them
  dispatch(std::move(touches), Phase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
  auto touches = collect(points, Phase::Cancelled);
  forget(touches);
  dispatch(std::move(touches), Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
  std::vector<Touch*> touches;
  for (auto& [id, touch] : active_) touches.push_back(touch.get());
  forget(touches);
  dispatch(std::move(touches), Phase::Cancelled);
}

std::vector<Touch*> TouchDispatcher::collect(const std::vector<TouchPoint>& points, Phase phase) {
  std::vector<Touch*> touches;
  for (const TouchPoint& point : points) {
    auto found = active_.find(point.id);
    if (phase == Phase::Began) {
      if (found != active_.end()) continue;
      Touch* touch = Touch::create(point.id, point.location);
      active_.emplace(point.id, touch);
      touches.push_back(touch);
    } else if (found != active_.end()) {
      found->second->moveTo(point.location);
      touches.push_back(found->second.get());
    }
  }
  return touches;
}

void TouchDispatcher::forget(const std::vector<Touch*>& touches) {
  for (Touch* touch : touches) {
    touch->retain();
    touch->autorelease();  // stays valid until the end of the frame
    active_.erase(touch->getID());
  }
}

void TouchDispatcher::dispatch(std::vector<Touch*> touches, Phase phase) {
  if (touches.empty()) return;
  HandlerList targeted = targeted_;  // snapshots: changes during the dispatch apply afterwards
  HandlerList standard = standard_;
  std::vector<Touch*> left;
  for (Touch* touch : touches) {
    bool swallowed = false;
    for (auto& handler : targeted) {
      if (!handler->removed && offerTargeted(*handler, touch, phase)) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) left.push_back(touch);
  }
  if (left.empty()) return;
  for (auto& handler : standard) {
    if (!handler->removed) offerStandard(*handler, left, phase);
  }
}

// Returns true when the touch goes no further.
std::vector<TouchDelegate*> TouchDispatcher::claimantsOf(int touchId) const {
  std::vector<TouchDelegate*> claimants;
  auto found = active_.find(touchId);
  if (found == active_.end()) return claimants;
  for (const auto& handler : targeted_)
    if (!handler->removed && handler->claims(found->second.get())) claimants.push_back(handler->delegate);
  return claimants;
}

bool TouchDispatcher::offerTargeted(Handler& handler, Touch* touch, Phase phase) {
  if (phase == Phase::Began) {
    bool claimed = handler.delegate->ccTouchBegan(touch);
    if (claimed && !handler.removed) handler.claimed.push_back(touch);
    return claimed && handler.swallows;
  }
  if (!handler.claims(touch)) return false;
  if (phase != Phase::Moved) std::erase(handler.claimed, touch);
  switch (phase) {
    case Phase::Moved: handler.delegate->ccTouchMoved(touch); break;
    case Phase::Ended: handler.delegate->ccTouchEnded(touch); break;
    default: handler.delegate->ccTouchCancelled(touch); break;
  }
  return handler.swallows;
}

void TouchDispatcher::offerStandard(Handler& handler, const std::vector<Touch*>& touches, Phase phase) {
  switch (phase) {
    case Phase::Began: handler.delegate->ccTouchesBegan(touches); break;
    case Phase::Moved: handler.delegate->ccTouchesMoved(touches); break;
    case Phase::Ended: handler.delegate->ccTouchesEnded(touches); break;
    case Phase::Cancelled: handler.delegate->ccTouchesCancelled(touches); break;
  }
}

}  // namespace engine
