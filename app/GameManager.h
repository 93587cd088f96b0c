#pragma once

#include <string>

#include "app/SettingKeys.h"
#include "engine/base/Ref.h"

enum GameMode {
  kGameModeCure = 0,       // ordinary cure
  kGameModeChallenge = 1,  // the treatment room runs its clock; best cure times are kept
};

// The scene change under way; the curtain scene routes by it.
using JumpType = int;

// The game's state object: what survives a scene change but not a restart (story, mode, jump
// type, two hand-over flags), and the one door to the saved progress. One instance, made on first
// use, released by destroy(). Saved values are read and written at the moment of use.
class GameManager : public engine::Ref {
 public:
  static constexpr int kNoCureTime = SettingKeys::kCureTime.defaultValue;  // "--:--.-"

  static GameManager* sharedGameManager();
  static void destroy();  // the next sharedGameManager() makes a fresh instance

  virtual int getStoryId() const { return storyId_; }
  virtual void setStoryId(int story) { storyId_ = story; }
  GameMode getGameMode() const { return gameMode_; }
  void setGameMode(GameMode mode) { gameMode_ = mode; }
  JumpType getJumpType() const { return jumpType_; }
  void setJumpType(JumpType type) { jumpType_ = type; }

  // Set by the upgrade scene when the hearts reach the next level; the hall clears it.
  bool hallUpgradePending = false;
  // Set when the player skips the day curtain; cleared when a day curtain starts.
  bool dayLoadSkipped = false;

  int getLevel() const;
  void setLevel(int level);
  int getNextLevel() const;
  void setNextLevel(int level);
  int getHeartNum() const;
  void addHeartNum(int n);  // no lower bound but the store's range, ±SettingKeys::kMaxHearts
  int getWinHeart(int story) const;
  void setWinHeart(int story, int hearts);
  int getCureTime(int story) const;       // ms
  void setCureTime(int time, int story);  // only a better (lower) time is stored
  // A finished cure, landing whole: the patient cured on the roster, its unpaid hearts, and a
  // better time when the cure was timed (elapsed in ms, negative when it was not).
  bool recordCure(int story, int hearts, int elapsed);
  // A cured patient leaving the hall, landing whole: discharged on the roster and its unpaid hearts
  // moved to the hearts owned. Answers the hearts moved (0 when the store refused the change).
  int dischargePatient(int story);
  // The hall's upgrade, landing whole: the level reached and no upgrade left pending.
  bool finishUpgrade(int level);
  static std::string getCureTimeStr(int time);  // 83456 -> "1:23.4"
  void resetGame();  // hearts 0, level 1, no pending upgrade, landing whole; everything else stays
  bool isShowEx() const;
  void setShowEx(bool show);

 private:
  GameManager() = default;

  int storyId_ = 1;
  GameMode gameMode_ = kGameModeCure;
  JumpType jumpType_ = 0;
};
