#pragma once

namespace engine {
class Node;
}

// What the task board asks of the hall it lies on: the hint arrow and the attention marker, which
// the board stops while it shows, and the heart counter that the day's award flies into.
class TaskHall {
 public:
  virtual ~TaskHall() = default;
  virtual void changeExShow() = 0;
  virtual void stopPatientArrowAni() = 0;
  virtual void playPatientArrowAni() = 0;
  virtual void playHeartAddEffect() = 0;
  virtual void refreshHeartUI() = 0;  // one more heart on the counter
  virtual engine::Node* getHeartNumber() const = 0;  // the counter's number, where hearts land
};
