/*
 * Shows a dimmed still of the interrupted scene with a play button over it. A factory registered
 * at load time lets the application build the scene from a render texture. The play button
 * restarts the music, leaves a jump type for the scene underneath and pops this one.
 */
#include "scenes/PauseScene/PauseScene.h"

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"

namespace {

// Registers the pause scene with the application when the library loads.
[[maybe_unused]] const bool kRegistered = [] {
  AppDelegate::setPauseSceneFactory([](engine::RenderTexture* still) { return PauseScene::scene(still); });
  return true;
}();

// Gives null when there is no still, and the pause scene is then shown without a background.
engine::Sprite* stillPicture(engine::RenderTexture* still) {
  engine::Sprite* picture = still ? engine::Sprite::createWithTexture(still->getTexture()) : nullptr;
  if (!picture) return nullptr;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  picture->setPosition({window.width / 2, window.height / 2});
  // Dims the picture to 166/255, about 65 per cent of its brightness.
  picture->setColor({166, 166, 166});
  picture->setFlipY(true);  // a render texture: GL rows start at the bottom
  return picture;
}

}  // namespace

// A missing picture is accepted, but without the layer there would be no play button, so the
// result is null.
engine::Scene* PauseScene::scene(engine::RenderTexture* still) {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Sprite* picture = stillPicture(still)) scene->addChild(picture);
  PauseScene* layer = create();
  if (!layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

bool PauseScene::init() {
  if (!engine::Layer::init()) return false;
  layout_ = QVLayerJson::create(kLayoutFile);
  if (!layout_) return false;
  placeAsScreenRoot(layout_);
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(-10);
  layout_->swallowTouches = false;
  addChild(layout_, kLayoutZOrder);
  layout_->setSubNodeOnClick<PauseScene>("play", this, &PauseScene::onPlayButtonClick, 1, -10, true);
  return true;
}

void PauseScene::onPlayButtonClick(engine::Node*, void*) {
  QVUtils::resumeMusic();
  // Set before the pop, so that the scene coming back already finds it.
  GameManager::sharedGameManager()->setJumpType(kJumpResumeFromPause);
  engine::Director::getInstance()->popScene();
}
