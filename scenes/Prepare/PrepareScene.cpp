/*
 * Serves as a minimal hall for the case card. init() lays an empty layer over a plain background
 * to stand for the patient; once the scene has entered, that layer gets the story as its user tag
 * and the card is opened on it.
 */
#include "scenes/Prepare/PrepareScene.h"

#include "app/GameManager.h"
#include "app/PData.h"
#include "app/SceneRegistry.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/Prepare.h"

MIBBO_REGISTER_SCENE(PrepareScene, "prepare");

engine::Scene* PrepareScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (PrepareScene* layer = create()) scene->addChild(layer);
  return scene;
}

bool PrepareScene::init() {
  if (!QVLayer::init()) return false;
  addChild(engine::LayerColor::create({236, 244, 250, 255}));
  patient_ = QVLayer::create();
  addChild(patient_);
  return true;
}

void PrepareScene::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  Middle::showCurtainAfter(this);
  // The story is read now: launch options reach the game state after the first scene is made.
  patient_->setUserTag(static_cast<float>(GameManager::sharedGameManager()->getStoryId()));
  Prepare::show(this, patient_);
}

void PrepareScene::playGiveUpAni(engine::Node* patientNode) {
  // The card finds this scene through its PrepareHall cast and leaves the status change to it, so
  // the roster is written here and not by the card.
  auto* base = QVBase::convertToQVBase(patientNode);
  if (base) PData::changeStatus(kPatientGaveUp, static_cast<int>(base->getUserTag()));
}
