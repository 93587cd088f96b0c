#pragma once

#include "engine/base/Ref.h"

// Carries the shell's answers over to the engine thread: its tick, every frame on the director's
// scheduler, hands what ShellCallback recorded to the engine thread. The shell's thread cannot
// start a timer (the scheduler is the engine thread's), so the timer keeps running once started.
// One process-wide instance, made on first use, lives for the whole run.
class QVUtilsTimer : public engine::Ref {
 public:
  static constexpr const char* kTimerKey = "onTimer";

  static QVUtilsTimer* shared();
  bool init() { return true; }

  // Engine thread. Schedules onTimer on the current director unless it is scheduled there already,
  // so a new director (a test stage) gets it again.
  void start();
  void onTimer(float dt);
  void onActionCallback(int id, const char* value) {}  // answers are the receiver's, not the timer's
};
