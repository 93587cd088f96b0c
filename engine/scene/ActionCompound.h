#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/ActionInterval.h"

namespace engine {

// Runs actions one after the other. Timing is exact: time left over by an action that ends
// within a frame flows into the next one in the same frame, and instant actions at a boundary
// happen on the frame that reaches it. Compound actions measure their parts again each time they
// start, so a part whose duration changes between runs (a random delay) is honoured on the next
// run.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Sequence* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second);
  }
  bool init(const std::vector<FiniteTimeAction*>& actions);  // false when empty or one is null

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  Sequence* clone() const override;

 private:
  void measure();
  std::size_t indexAt(double time, float progress) const;
  void startPartIfNeeded(std::size_t index);
  void finishPart(std::size_t index);
  void rewindTo(std::size_t index);
  double startOf(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> ends_;    // when each part ends, in seconds from the start
  std::vector<bool> started_;   // parts started in this run
  std::vector<bool> fired_;     // parts without duration that happened in this run
  std::size_t current_ = 0;     // the part that runs now; actions_.size() when all are over
};

// Runs actions at the same time; it lasts as long as the longest, and each one reaches its end
// value on the frame that reaches its own duration.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... More>
  static Spawn* create(FiniteTimeAction* first, More*... more) {
    return create(std::vector<FiniteTimeAction*>{first, more...});
  }
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second);
  }
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  Spawn* clone() const override;

 private:
  void measure();
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> fired_;  // parts without duration that happened in this run; empty when stopped
};

// Runs an action a number of times back to back, restarting it from the target's state at each
// pass (so a MoveBy adds up); leftover time flows into the next pass.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  Repeat* clone() const override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
  bool innerRunning_ = false;
};

// Runs an action again and again; never done. Each pass ends exactly on the inner action's end
// value and the time beyond it counts towards the next pass, so repetitions do not drift.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);

  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  RepeatForever* clone() const override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
};

// Runs an action faster (speed > 1) or slower; done when the inner action is.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  bool init(ActionInterval* action, float speed);

  bool isDone() const override { return inner_->isDone(); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override { inner_->step(dt * speed_); }
  Speed* clone() const override;
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

 private:
  RefPtr<ActionInterval> inner_;
  float speed_ = 1;
};

}  // namespace engine
