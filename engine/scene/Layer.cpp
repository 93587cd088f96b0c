/*
 * Stores touch and keypad settings on the node and mirrors them to the two dispatchers while the
 * node is running. The setters take effect at once on a running layer; otherwise they just store
 * the value, and onEnter registers from what was stored. onExit undoes those registrations but
 * leaves the settings alone, so a layer that enters again gets them back.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::~Layer() {
  // A layer may be destroyed when there is no director any more, so this takes the existing one,
  // if there is one, instead of calling getInstance.
  Director* director = Director::existingInstance();
  if (director) director->getKeypadDispatcher()->removeDelegate(this);
}

bool Layer::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
  if (touchMode_ == TouchMode::AllAtOnce) {
    dispatcher->addStandardDelegate(this, touchPriority_);
  } else {
    dispatcher->addTargetedDelegate(this, touchPriority_, true);
  }
}

void Layer::unregisterTouch() { Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

void Layer::reregisterTouch() {
  if (!isRunning() || !touchEnabled_) return;
  // A new mode means another kind of delegate, so the old registration has to go before the layer
  // registers again.
  unregisterTouch();
  registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
  // Without this return, enabling touch twice on a running layer would register it twice.
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    unregisterTouch();
  }
}

void Layer::setTouchMode(TouchMode mode) {
  if (touchMode_ == mode) return;
  touchMode_ = mode;
  reregisterTouch();
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  // Keeps the claimed touches and the place among delegates of equal priority.
  if (!isRunning() || !touchEnabled_) return;
  Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!isRunning()) return;
  KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
  if (enabled) {
    keypad->addDelegate(this);
  } else {
    keypad->removeDelegate(this);
  }
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) unregisterTouch();
  if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
