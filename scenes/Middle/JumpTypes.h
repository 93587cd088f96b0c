#pragma once

#include "app/GameManager.h"

// The scene changes of the game; GameManager keeps the current one across the change and the
// curtain scene routes by it (Middle::routeOf).
enum : JumpType {
  kJumpNone = 0,
  kJumpTitleToHall = 1,     // the title fades to the hall itself
  kJumpHallToTitle = 2,     // the hall fades to the title itself
  kJumpToTreat = 3,
  kJumpHallToCloth = 4,
  kJumpNextDay = 5,         // with the night curtain
  kJumpClothToHall = 6,
  kJumpTreatToHall = 7,
  kJumpReplayTreat = 8,
  kJumpToUpgrade = 9,
  kJumpUpgradeToHall = 10,
  kJumpUpgradeReset = 11,
  kJumpResumeFromPause = 12,
};
