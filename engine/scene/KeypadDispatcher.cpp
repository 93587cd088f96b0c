/*
 * Keeps a list of unowned delegates and passes both keys through one dispatch() template, which
 * differs only in the method it calls.
 */
#include "engine/scene/KeypadDispatcher.h"

#include <algorithm>

#include "engine/scene/KeypadDelegate.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  // A second entry would make the delegate receive each key twice.
  if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { std::erase(delegates_, delegate); }

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <typename Call>
void KeypadDispatcher::dispatch(Call call) {
  // Handlers may add or remove delegates, which would invalidate iterators into delegates_, so the
  // loop walks a copy.
  std::vector<KeypadDelegate*> snapshot = delegates_;
  for (KeypadDelegate* delegate : snapshot) {
    // A delegate removed by an earlier handler may already be destroyed, so its pointer is only
    // compared until found registered.
    if (isRegistered(delegate)) call(*delegate);
  }
}

void KeypadDispatcher::dispatchBack() { dispatch([](KeypadDelegate& d) { d.keyBackClicked(); }); }

void KeypadDispatcher::dispatchMenu() { dispatch([](KeypadDelegate& d) { d.keyMenuClicked(); }); }

}  // namespace engine
