/*
 * Groups the changes of a day, each opening a ProgressChange before its first write and committing
 * it after the last.
 */
#include "app/DayChange.h"

#include "app/Calendar.h"
#include "app/GameManager.h"
#include "app/PData.h"
#include "app/ProgressChange.h"
#include "app/SettingKeys.h"

bool DayChange::toNextDay(Calendar& calendar) {
  ProgressChange change;
  calendar.changDate();
  // Must follow changDate(), because the number of patients drawn depends on the date just saved.
  PData::setNextPatinets();
  SettingKeys::kDayCount.write(saturatingAdd(SettingKeys::kDayCount.read(), 1));
  const int unpaid = collectUnpaidHearts();
  if (unpaid != 0) GameManager::sharedGameManager()->addHeartNum(unpaid);
  return change.commit();
}

bool DayChange::payAward(Calendar& calendar, int hearts) {
  ProgressChange change;
  GameManager::sharedGameManager()->addHeartNum(hearts);
  calendar.setAwardTrue();
  return change.commit();
}

int DayChange::collectUnpaidHearts() {
  GameManager* game = GameManager::sharedGameManager();
  int sum = 0;
  for (int story = 1; story <= SettingKeys::kStoryCount; ++story) {
    const int hearts = game->getWinHeart(story);
    if (hearts == 0) continue;
    // Emptied as it is collected, so the same hearts are not paid a second time.
    game->setWinHeart(story, 0);
    sum = saturatingAdd(sum, hearts);
  }
  return sum;
}
