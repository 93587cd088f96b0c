#pragma once

#include "engine/base/UserDefault.h"

// A change of the saved progress that spans several keys and perhaps the roster, landing whole or
// not at all whenever the game is killed. While the object lives, the store's sets go into one
// transaction and the roster's writes into a staged copy beside it (PData). commit() lands both:
// the store's commit names the staged roster (SettingKeys::kRosterPending), then the staged
// roster replaces the roster and the name is cleared. finishInterrupted(), at start-up, ends a
// change a kill cut short: a named roster is put in place, an unnamed one thrown away. One inside
// another joins it; the outer one alone lands. Main thread only.
class ProgressChange {
 public:
  ProgressChange();
  ~ProgressChange();  // without commit: nothing of the change lands
  ProgressChange(const ProgressChange&) = delete;
  ProgressChange& operator=(const ProgressChange&) = delete;

  bool commit();  // false when the store refused it: then nothing has landed

  static void finishInterrupted();

 private:
  void endStaging();

  engine::UserDefault::Transaction store_;
  bool outermost_;
  bool done_ = false;
};
