#include "app/ProgressReset.h"

#include "app/PData.h"
#include "app/SessionTimer.h"
#include "engine/base/UserDefault.h"
#include "platform/QVUtils.h"

// The roster goes first. Stopped after it, the game keeps its progress and draws a roster from the
// template; stopped after the store was cleared, the next start-up writes the first-run defaults.
// The other order could leave an old roster behind, which the first-run path keeps.
bool ProgressReset::toFirstRun() {
  if (!PData::removeWritableCopy()) return false;
  QVUtils::setIsBGMusicMute(0);  // the volumes come back, and the cached switches match the store
  QVUtils::setIsEffectMute(0);
  engine::UserDefault::getInstance()->clear();
  SessionTimer::writeFirstRunDefaults();
  return true;
}
