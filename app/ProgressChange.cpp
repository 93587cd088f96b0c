/*
 * Orders the writes of a change so that a kill at any point leaves something finishInterrupted can
 * settle: the flag joins the store's transaction, the transaction commits, and then the staged
 * file takes the roster's place. The file-wide `open` tells the outermost change from the ones
 * nested in it; the outermost alone stages, promotes or discards. It settles leftovers before it
 * turns staging on.
 */
#include "app/ProgressChange.h"

#include "app/PData.h"
#include "app/SettingKeys.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "ProgressChange";
bool open = false;

// The staged roster in the roster's place, and the name cleared once it is.
void landStagedRoster() {
  // A failed promotion leaves the flag set, so a later finishInterrupted tries again. With the
  // flag set but no staged file, the promotion had already happened and just the flag is cleared.
  if (PData::hasStagedRoster() && !PData::promoteStagedRoster()) return;
  SettingKeys::kRosterPending.write(false);
}

}  // namespace

ProgressChange::ProgressChange() : outermost_(!open) {
  if (!outermost_) return;
  finishInterrupted();
  open = true;
  PData::setStaging(true);
}

ProgressChange::~ProgressChange() {
  if (!outermost_ || done_) return;
  endStaging();
  PData::discardStagedRoster();
}

bool ProgressChange::commit() {
  if (!outermost_) return store_.commit();
  done_ = true;
  const bool staged = PData::hasStagedRoster();
  if (staged) SettingKeys::kRosterPending.write(true);
  const bool landed = store_.commit();
  endStaging();
  if (!landed) {
    MB_LOGE(kTag, "the store refused the change: nothing of it is saved");
    PData::discardStagedRoster();
    return false;
  }
  if (staged) landStagedRoster();
  return true;
}

void ProgressChange::endStaging() {
  PData::setStaging(false);
  open = false;
}

void ProgressChange::finishInterrupted() {
  if (SettingKeys::kRosterPending.read()) {
    MB_LOGW(kTag, "a change was cut short after it was saved: its roster is put in place");
    landStagedRoster();
  } else if (PData::hasStagedRoster()) {
    MB_LOGW(kTag, "a change was cut short before it was saved: its roster is dropped");
    PData::discardStagedRoster();
  }
}
