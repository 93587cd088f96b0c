#pragma once

namespace engine {

// Receives the back and menu keys of the device (Escape and F1 on the desktop).
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace engine
