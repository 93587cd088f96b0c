/*
 * Turns the skip click into a flag, set before the scene change begins.
 */
#include "scenes/Middle/MiddleEvent.h"

#include "app/GameManager.h"
#include "scenes/Middle/Middle.h"

void MiddleEvent::onClick(engine::Node*, void*) {
  GameManager::sharedGameManager()->dayLoadSkipped = true;
  Middle::gotoNextScene();
}
