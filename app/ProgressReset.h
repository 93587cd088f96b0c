#pragma once

// Starting again from day 1: the saved state goes back to what the first run leaves.
class ProgressReset {
 public:
  // Every saved setting and the roster go; the first-run defaults are written again as start-up
  // writes them, and the sound switches (now absent, so on) apply at once. False when the roster
  // could not be removed: then nothing else was touched.
  static bool toFirstRun();
};
