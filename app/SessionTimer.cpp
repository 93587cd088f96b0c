/*
 * Runs the delayed start-up and resume work of a session through one-shot scheduler callbacks tied
 * to the SessionTimer object. Both end in the same rating check; the start-up one then goes on to
 * the first-run defaults. Those depend on a saved flag and not on the object, so other code can
 * call writeFirstRunDefaults directly.
 */
#include "app/SessionTimer.h"

#include "app/PData.h"
#include "app/ProgressChange.h"
#include "app/SettingKeys.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"

namespace {

void checkRating() {
  QVUtils::checkRatingOnStartup(nullptr, SessionTimer::kRatingMessage, BuildSettings::kStoreLink,
                                false);
}

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

}  // namespace

SessionTimer::~SessionTimer() {
  // The callbacks point at this object; none may outlive it.
  if (engine::Director* director = engine::Director::existingInstance())
    director->getScheduler()->unscheduleAllForTarget(this);
}

void SessionTimer::sessionStart() {
  scheduler().scheduleOnce(this, "onSessionStartTimer",
                           [this](float dt) { onSessionStartTimer(dt); }, kDelaySeconds);
}

void SessionTimer::sessionResume() {
  scheduler().scheduleOnce(this, "onSessionResumeTimer",
                           [this](float dt) { onSessionResumeTimer(dt); }, kDelaySeconds);
}

void SessionTimer::onSessionStartTimer(float) {
  checkRating();
  writeFirstRunDefaults();
}

void SessionTimer::onSessionResumeTimer(float) { checkRating(); }

bool SessionTimer::writeFirstRunDefaults() {
  if (!SettingKeys::kFirstRunAfterInstall.read()) return false;
  // The defaults and the cleared flag land in one commit. A kill before it leaves the flag set,
  // and the next start writes them all again.
  ProgressChange change;
  PData::createPatientPlist();
  // The game calendar starts on 1 January 2020, clear weather, patient 1, no award paid.
  SettingKeys::kYear.write(SettingKeys::kYear.defaultValue);
  SettingKeys::kMonth.write(SettingKeys::kMonth.defaultValue);
  SettingKeys::kDay.write(SettingKeys::kDay.defaultValue);
  SettingKeys::kWeather.write(SettingKeys::kWeather.defaultValue);
  // Not the key's own default, unlike the calendar values: an absent key reads as number 9999,
  // while a first run starts at 0001.
  SettingKeys::kCodeNum.write(SettingKeys::kFirstRunCodeNum);
  SettingKeys::kGetAward.write(false);
  SettingKeys::kFirstRunAfterInstall.write(false);
  // False here means the store refused the change; the flag is then still set.
  return change.commit();
}
