#pragma once

#include <vector>

namespace engine {

class Touch;

// Receives touches from the touch dispatcher. A targeted delegate is offered one touch at a time
// (the ccTouch* entries) and claims it by answering true in ccTouchBegan; it then receives the
// moves, end or cancel of that touch only. A standard delegate receives every touch that no
// swallowing targeted delegate took (the ccTouches* entries).
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  virtual bool ccTouchBegan(Touch* touch) { return false; }
  virtual void ccTouchMoved(Touch* touch) {}
  virtual void ccTouchEnded(Touch* touch) {}
  virtual void ccTouchCancelled(Touch* touch) {}

  virtual void ccTouchesBegan(const std::vector<Touch*>& touches) {}
  virtual void ccTouchesMoved(const std::vector<Touch*>& touches) {}
  virtual void ccTouchesEnded(const std::vector<Touch*>& touches) {}
  virtual void ccTouchesCancelled(const std::vector<Touch*>& touches) {}
};

}  // namespace engine
