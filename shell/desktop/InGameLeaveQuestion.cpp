/*
 * Puts the quit dialog over the running scene and ends the game on its callback, or at once
 * without a scene.
 */
#include "InGameLeaveQuestion.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/ConfirmDialog.h"

namespace mibbo::desktop {

void askToLeaveInTheGame(const std::function<void()>& leave) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    leave();
    return;
  }
  // Captured by value, as the answer may come after this call.
  zf::ConfirmDialog::showOn(scene, zf::ConfirmDialog::kQuit, [leave](engine::Node*, int) { leave(); });
}

}  // namespace mibbo::desktop
