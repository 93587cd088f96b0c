#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts an action on its target,
// steps it once a frame with the frame's delta and stops it when it is done. The target is not
// retained by the action; the action manager keeps it alive while it runs actions on it.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh, unstarted copy (autoreleased) with the same parameters and tag.
  virtual Action* clone() const = 0;

  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  virtual void stop();
  virtual void step(float dt);  // seconds since the previous step (or since the start)
  // Progress: 0 at the start, 1 at the end; eased progress may leave [0, 1] in between.
  virtual void update(float progress) {}

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  template <typename T>
  static T* copyTag(T* copy, const Action& from) {
    if (copy) copy->setTag(from.getTag());
    return copy;
  }

 private:
  Node* target_ = nullptr;          // null while not running
  Node* originalTarget_ = nullptr;  // the last node the action was started on
  int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  FiniteTimeAction* clone() const override = 0;

 private:
  float duration_ = 0;
};

}  // namespace engine
