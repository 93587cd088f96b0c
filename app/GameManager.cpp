/*
 * Holds the game's state in one object made on first use and passes saved progress straight
 * through to the settings, keeping no copy of it. Changes that touch several values are wrapped in
 * a ProgressChange. Hearts won wait in a store per story from recordCure() until
 * dischargePatient() moves them to the hearts owned.
 */
#include "app/GameManager.h"

#include <cstdio>
#include <utility>

#include "app/PData.h"
#include "app/ProgressChange.h"
#include "app/SettingKeys.h"

namespace {
GameManager* instance = nullptr;
}  // namespace

GameManager* GameManager::sharedGameManager() {
  if (!instance) instance = new GameManager();  // its one reference is the singleton's
  return instance;
}

void GameManager::destroy() {
  // The pointer is cleared before the release, so the next sharedGameManager() makes a new object
  // even while something still holds the old one.
  if (instance) std::exchange(instance, nullptr)->release();
}

int GameManager::getLevel() const { return SettingKeys::kLevel.read(); }

void GameManager::setLevel(int level) { SettingKeys::kLevel.write(level); }

int GameManager::getNextLevel() const { return SettingKeys::kNextLevel.read(); }

void GameManager::setNextLevel(int level) { SettingKeys::kNextLevel.write(level); }

int GameManager::getHeartNum() const { return SettingKeys::kHeartNum.read(); }

void GameManager::addHeartNum(int n) {
  // The sum first stops at the bounds of int instead of overflowing, then is brought into the
  // store's range.
  SettingKeys::kHeartNum.write(SettingKeys::kHeartNum.clamp(saturatingAdd(getHeartNum(), n)));
}

int GameManager::getWinHeart(int story) const {
  return SettingKeys::kWinHeart.readKey(SettingKeys::kWinHeart.keyFor(story));
}

void GameManager::setWinHeart(int story, int hearts) {
  SettingKeys::kWinHeart.writeKey(SettingKeys::kWinHeart.keyFor(story), hearts);
}

int GameManager::getCureTime(int story) const {
  return SettingKeys::kCureTime.readKey(SettingKeys::kCureTime.keyFor(story));
}

void GameManager::setCureTime(int time, int story) {
  if (time >= getCureTime(story)) return;
  SettingKeys::kCureTime.writeKey(SettingKeys::kCureTime.keyFor(story), time);
}

std::string GameManager::getCureTimeStr(int time) {
  if (time == kNoCureTime) return "--:--.-";
  // 59999 ms gives ms 999, seconds 59 and minutes 0, so "0:59.9": tenths are cut off, not rounded.
  int ms = time % 1000;
  int seconds = ((time - ms) / 1000) % 60;
  int minutes = (time - ms) / 60000;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%01d", minutes, seconds, ms / 100);
  return text;
}

bool GameManager::recordCure(int story, int hearts, int elapsed) {
  ProgressChange change;
  PData::changeStatus(kPatientCured, story);
  setWinHeart(story, hearts);
  if (elapsed >= 0) setCureTime(elapsed, story);
  return change.commit();
}

int GameManager::dischargePatient(int story) {
  ProgressChange change;
  PData::changeStatus(kPatientDischarged, story);
  // Read before the store is emptied, as both the addition and the answer need the amount.
  const int hearts = getWinHeart(story);
  if (hearts != 0) setWinHeart(story, 0);
  addHeartNum(hearts);
  // An answer of 0 can also mean that the patient had no unpaid hearts.
  return change.commit() ? hearts : 0;
}

bool GameManager::finishUpgrade(int level) {
  ProgressChange change;
  setLevel(level);
  setNextLevel(-1);
  return change.commit();
}

void GameManager::resetGame() {
  ProgressChange change;
  SettingKeys::kHeartNum.write(0);
  SettingKeys::kLevel.write(1);
  change.commit();
  // This flag is not saved, so it is cleared outside the change, whether or not the commit
  // succeeded.
  hallUpgradePending = false;
}

bool GameManager::isShowEx() const { return SettingKeys::kShowEx.read(); }

void GameManager::setShowEx(bool show) { SettingKeys::kShowEx.write(show); }
