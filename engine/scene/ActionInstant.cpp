/*
 * Performs changes that take no time, such as setting visibility, position or flip, or calling a
 * function. The work sits in update, which ignores its argument and acts on the current target.
 * Run alone, an action gets there through step, which also marks it done; a sequence or spawn
 * calls update directly and keeps its own record of what has happened. startWithTarget has to come
 * first, since it supplies the target.
 */
#include "engine/scene/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Cleared on each start so that the same action can be run again, for example by a repeating
  // action.
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;  // before the call: the function may look at the action
  update(1);
}

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) { getTarget()->setVisible(true); }
Show* Show::clone() const { return copyTag(create(), *this); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) { getTarget()->setVisible(false); }
Hide* Hide::clone() const { return copyTag(create(), *this); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
// The result depends on the visibility at the moment of the call, so a second update undoes the
// first, unlike Show and Hide, which can be repeated without a change.
void ToggleVisibility::update(float) { getTarget()->setVisible(!getTarget()->isVisible()); }
ToggleVisibility* ToggleVisibility::clone() const { return copyTag(create(), *this); }

Place* Place::create(Vec2 position) { return createAutoreleased<Place>(position); }
bool Place::init(Vec2 position) {
  position_ = position;
  return true;
}
void Place::update(float) { getTarget()->setPosition(position_); }
Place* Place::clone() const { return copyTag(create(position_), *this); }

FlipX* FlipX::create(bool flip) { return createAutoreleased<FlipX>(flip); }
bool FlipX::init(bool flip) {
  flip_ = flip;
  return true;
}
void FlipX::update(float) { getTarget()->setFlipX(flip_); }
FlipX* FlipX::clone() const { return copyTag(create(flip_), *this); }

FlipY* FlipY::create(bool flip) { return createAutoreleased<FlipY>(flip); }
bool FlipY::init(bool flip) {
  flip_ = flip;
  return true;
}
void FlipY::update(float) { getTarget()->setFlipY(flip_); }
FlipY* FlipY::clone() const { return copyTag(create(flip_), *this); }

CallFunc* CallFunc::create(std::function<void()> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}
bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  return true;
}
void CallFunc::update(float) {
  // An empty std::function throws when called, so the check turns an action without a function
  // into one that does nothing.
  if (function_) function_();
}
CallFunc* CallFunc::clone() const { return copyTag(create(function_), *this); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  return createAutoreleased<CallFuncN>(std::move(function));
}
bool CallFuncN::init(std::function<void(Node*)> function) {
  function_ = std::move(function);
  return true;
}
void CallFuncN::update(float) {
  if (function_) function_(getTarget());
}
CallFuncN* CallFuncN::clone() const { return copyTag(create(function_), *this); }

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
  return createAutoreleased<CallFuncND>(std::move(function), data);
}
bool CallFuncND::init(std::function<void(Node*, void*)> function, void* data) {
  function_ = std::move(function);
  data_ = data;
  return true;
}
void CallFuncND::update(float) {
  if (function_) function_(getTarget(), data_);
}
// The copy gets the same data pointer, not a copy of what it points to, so the data must outlive
// every clone that may still call the function.
CallFuncND* CallFuncND::clone() const { return copyTag(create(function_, data_), *this); }

}  // namespace engine
