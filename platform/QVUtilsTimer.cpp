#include "platform/QVUtilsTimer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "platform/ShellCallback.h"

// Ties one lasting timer to the director's scheduler, whose ticks run
// ShellCallback::deliverPending.
QVUtilsTimer* QVUtilsTimer::shared() {
  static QVUtilsTimer* timer = [] {
    auto* made = new QVUtilsTimer();  // never released: the scheduler may hold it to the end
    made->init();
    return made;
  }();
  return timer;
}

void QVUtilsTimer::start() {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // Makes repeated calls harmless: the timer is registered once per scheduler under its key.
  if (scheduler->isScheduled(this, kTimerKey)) return;
  scheduler->schedule(this, kTimerKey, [this](float dt) { onTimer(dt); }, 0);
  scheduler->resumeTarget(this);
}

void QVUtilsTimer::onTimer(float) { ShellCallback::deliverPending(); }
