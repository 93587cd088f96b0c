#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// An action that happens at once: its first step performs it (update(1)) and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float) override;
  Show* clone() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float) override;
  Hide* clone() const override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  void update(float) override;
  ToggleVisibility* clone() const override;
};

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);
  bool init(Vec2 position);
  void update(float) override;
  Place* clone() const override;

 private:
  Vec2 position_;
};

// Sets the flip of the target (meaningful for sprites).
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flip);
  bool init(bool flip);
  void update(float) override;
  FlipX* clone() const override;

 private:
  bool flip_ = false;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flip);
  bool init(bool flip);
  void update(float) override;
  FlipY* clone() const override;

 private:
  bool flip_ = false;
};

// Calls a function. The function may stop the action that runs it or remove the target.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  void update(float) override;
  CallFunc* clone() const override;

 private:
  std::function<void()> function_;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  bool init(std::function<void(Node*)> function);
  void update(float) override;
  CallFuncN* clone() const override;

 private:
  std::function<void(Node*)> function_;
};

// Calls a function with the target and a pointer that the action does not own.
class CallFuncND : public ActionInstant {
 public:
  static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
  bool init(std::function<void(Node*, void*)> function, void* data);
  void update(float) override;
  CallFuncND* clone() const override;

 private:
  std::function<void(Node*, void*)> function_;
  void* data_ = nullptr;
};

}  // namespace engine
