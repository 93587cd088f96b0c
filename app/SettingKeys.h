#pragma once

#include "platform/QVUtils.h"
#include "platform/SavedSetting.h"

// Every key the game keeps in the saved-settings store, with the value a read answers when the
// key is absent. This is the one place that names them; readers and writers go through these.
struct SettingKeys {
  // Progress (GameManager).
  static constexpr IntSetting kLevel{"level", 1};             // hospital level, 1 ... 6
  static constexpr IntSetting kNextLevel{"nextLevel", -1};    // level the hall upgrades to; -1 none
  static constexpr IntSetting kHeartNum{"heartNum", 0};       // hearts owned (may go negative)
  static constexpr IntSetting kWinHeart{"winHeart", 0};       // + story: hearts not yet paid
  static constexpr IntSetting kCureTime{"cureTime", 3599999};  // + story: best time in ms
  static constexpr BoolSetting kShowEx{"isShowEx", false};    // attention marker on the task board

  // Start-up.
  static constexpr BoolSetting kFirstRunAfterInstall{"isFirstRunAfterInstall", true};

  // Game calendar and day cycle.
  static constexpr IntSetting kYear{"year", 2020};
  static constexpr IntSetting kMonth{"month", 1};
  static constexpr IntSetting kDay{"day", 1};
  static constexpr StringSetting kWeather{"weather", "clear"};  // "clear", "cloud" or "rain"
  static constexpr StringSetting kCodeNum{"codeNum", "zaffo-0101-9999"};
  static constexpr BoolSetting kGetAward{"isGetAward", false};
  static constexpr IntSetting kDayCount{"dayCount", 1};
  static constexpr BoolSetting kToughtCanClick{"isToughtCanClick", false};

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
