#pragma once

#include <vector>

namespace engine {

class KeypadDelegate;

// Hands the back and menu keys to every registered delegate, in registration order. Layers
// register while they are running with their keypad enabled. Delegates are not retained: each
// must remove itself before it is destroyed (layers do so when they leave the scene). A delegate
// removed during a dispatch is not called any more; one added during it waits for the next key.
class KeypadDispatcher {
 public:
  void addDelegate(KeypadDelegate* delegate);  // once; adding it again does nothing
  void removeDelegate(KeypadDelegate* delegate);
  bool isRegistered(const KeypadDelegate* delegate) const;

  void dispatchBack();
  void dispatchMenu();

 private:
  template <typename Call>
  void dispatch(Call call);

  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
