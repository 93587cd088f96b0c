// The hall's pop-ups as names of the scene registry, for the host's --scene option: the hall with
// the task board or the case card of the game's story opened over it once it has entered.

#include <functional>

#include "app/GameManager.h"
#include "app/SceneRegistry.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Task/Task.h"

namespace {

engine::Scene* hallThen(std::function<void(Hall*)> open) {
  engine::Scene* scene = Hall::scene();
  auto* hall = scene && scene->getChildrenCount() ? dynamic_cast<Hall*>(scene->getChildren()[0]) : nullptr;
  if (hall) hall->runAction(engine::CallFunc::create([hall, open] { open(hall); }));
  return scene;
}

// The story is read when the hall runs: launch options reach the game state after the scene is
// made. A story nobody on today's roster brings gets its card for a stand-in patient.
void openCaseCard(Hall* hall) {
  int story = GameManager::sharedGameManager()->getStoryId();
  if (Prepare::show(hall, story)) return;
  QVLayer* patient = QVLayer::create();
  patient->setUserTag(static_cast<float>(story));
  hall->addChild(patient);
  Prepare::show(hall, patient);
}

const SceneRegistration kTaskOverHall("task", [] { return hallThen([](Hall* hall) { Task::show(hall); }); });
const SceneRegistration kCardOverHall("prepare", [] { return hallThen(openCaseCard); });

}  // namespace
