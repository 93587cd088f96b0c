#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"

// Answers and events from the platform shell. The shell calls receive() on a thread of its own;
// receive() only records what arrived. Everything else happens on the engine thread at its next
// scheduler tick (QVUtilsTimer calls deliverPending): the texture purge of id 15, the end of the
// game for action 16, the volumes of action 76, and the delivery of any other answer to the one
// registered receiver. There is one pending answer: a newer one replaces it before delivery.
class ShellCallback {
 public:
  using Receiver = std::function<void(int id, const char* value)>;

  // Engine thread. The target stays retained while it is the receiver; it replaces any previous
  // receiver and stays registered for later answers.
  template <class T>
  static void setReceiver(T* target, void (T::*selector)(int id, const char* value)) {
    if (!target || !selector) return clearReceiver();
    setReceiver(target, [target, selector](int id, const char* value) { (target->*selector)(id, value); });
  }
  static void setReceiver(engine::Ref* target, Receiver receiver);
  static void clearReceiver();
  static bool hasReceiver();

  // Any thread. value is copied (null reads as "").
  static void receive(int id, const char* value, int action);
  // Engine thread: handles what arrived since the last call.
  static void deliverPending();
  // Drops whatever arrived and was not handled yet (tests).
  static void discardPending();

 private:
  static void restoreVolumes();
};
