#pragma once

#include "engine/scene/KeypadDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

enum class TouchMode {
  AllAtOnce,  // a standard delegate: every touch, in the ccTouches* entries
  OneByOne,   // a targeted delegate that swallows what it claims: the ccTouch* entries
};

// A full-screen node that can receive touches and the back and menu keys. Like a scene it covers
// the design resolution and ignores its anchor (0.5, 0.5) for positioning.
//
// With touch enabled, the layer registers with the touch dispatcher when it enters the scene
// (through registerWithTouchDispatcher, which subclasses may override) and unregisters when it
// leaves; the same holds for the keypad. Changing a switch, mode or priority while running
// re-registers at once.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  Layer() = default;
  static Layer* create();
  bool init() override;
  ~Layer() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  virtual void registerWithTouchDispatcher();

  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;

 private:
  void unregisterTouch();
  void reregisterTouch();

  bool touchEnabled_ = false;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  int touchPriority_ = 0;
  bool keypadEnabled_ = false;
};

}  // namespace engine
