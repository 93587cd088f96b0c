#pragma once

#include "platform/QVUtils.h"
#include "platform/SavedSetting.h"

// Every key the game keeps in the saved-settings store, with the value a read answers when the
// key is absent. This is the one place that names them; readers and writers go through these.
struct SettingKeys {
  // Progress (GameManager).
  static constexpr int kTopLevel = 6;
  static constexpr int kStoryCount = 14;  // the per-story keys run 1 ... 14
  static constexpr int kMaxHearts = 999999;  // six digits either way
  static constexpr IntSetting kLevel{"level", 1, 1, kTopLevel};  // hospital level
  static constexpr IntSetting kNextLevel{"nextLevel", -1, -1, kTopLevel};  // the hall upgrades to; -1 none
  static constexpr IntSetting kHeartNum{"heartNum", 0, -kMaxHearts, kMaxHearts};  // hearts owned
  static constexpr IntSetting kWinHeart{"winHeart", 0, 0, 3};  // + story: hearts not yet paid
  static constexpr IntSetting kCureTime{"cureTime", 3599999, 0, 3599999};  // + story: best time in ms
  static constexpr BoolSetting kShowEx{"isShowEx", false};    // attention marker on the task board

  // Start-up.
  static constexpr BoolSetting kFirstRunAfterInstall{"isFirstRunAfterInstall", true};

  // Game calendar and day cycle.
  static constexpr IntSetting kYear{"year", 2020, 2020, 9999};
  static constexpr IntSetting kMonth{"month", 1, 1, 12};
  static constexpr IntSetting kDay{"day", 1, 1, 31};  // Calendar also holds it to its month
  static constexpr StringSetting kWeather{"weather", "clear"};  // "clear", "cloud" or "rain"
  static constexpr StringSetting kCodeNum{"codeNum", "zaffo-0101-9999"};
  static constexpr BoolSetting kGetAward{"isGetAward", false};
  static constexpr IntSetting kDayCount{"dayCount", 1, 1, INT_MAX};
  static constexpr BoolSetting kToughtCanClick{"isToughtCanClick", false};
  // Set, in the same commit as the keys, by a change that staged a new roster; start-up puts a
  // staged roster in place while it is set (see ProgressChange).
  static constexpr BoolSetting kRosterPending{"isRosterPending", false};

  // Sound switches, owned by QVUtils.
  static constexpr IntSetting kBGMusicMute = QVUtils::kBGMusicMuteSetting;
  static constexpr IntSetting kEffectMute = QVUtils::kEffectMuteSetting;

  // Dress-up: + slot ("arml", "body", ...) or + category. A slot's own default item, where it has
  // one, replaces the blank picture.
  static constexpr StringSetting kDressSlot{"mibbohospital_slot_", "game/cloth/blank.png"};
  static constexpr IntSetting kDressSelect{"mibbohospital_select_", 0};

  // The values start-up writes on the first run after installing.
  static constexpr const char* kFirstRunCodeNum = "zaffo-0101-0001";
};
