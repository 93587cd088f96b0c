/*
 * Builds a message screen from back to front: background colour, then the optional still with a
 * dim layer over it, then the text. The static scene() wraps the layer in a scene, and init adds
 * the children in that order. Touches are enabled only when closesOnTap is set, and a tap then
 * leads back to the scene below.
 */
#include "app/StandInScene.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/QVUtils.h"

namespace {
constexpr engine::Color4B kBackground{120, 200, 230, 255};  // the hospital's sky blue
constexpr engine::Color4B kDim{0, 0, 0, 110};
}  // namespace

engine::Scene* StandInScene::scene(const std::string& message, engine::Texture2D* still,
                                   bool closesOnTap) {
  engine::Scene* scene = engine::Scene::create();
  if (StandInScene* layer = create(message, still, closesOnTap)) scene->addChild(layer);
  return scene;
}

bool StandInScene::init(const std::string& message, engine::Texture2D* still, bool closesOnTap) {
  if (!engine::Layer::init()) return false;
  message_ = message;
  addChild(engine::LayerColor::create(kBackground));
  if (still) addStill(still);
  addMessage();
  if (closesOnTap) {
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
  }
  return true;
}

void StandInScene::addStill(engine::Texture2D* still) {
  engine::Sprite* picture = engine::Sprite::createWithTexture(still);
  if (!picture) return;
  engine::Size size = engine::Director::getInstance()->getWinSize();
  picture->setFlipY(true);  // a render texture: GL rows start at the bottom
  picture->setPosition(engine::Vec2{size.width / 2, size.height / 2});
  addChild(picture);
  // Added after the picture and before the message, so only the picture is darkened: black at
  // alpha 110 of 255 leaves about 57% of its brightness.
  addChild(engine::LayerColor::create(kDim));
}

void StandInScene::addMessage() {
  engine::LabelTTF* label = engine::LabelTTF::create(message_, "Arial", 40);
  if (!label) return;
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 origin = director->getVisibleOrigin();
  engine::Size visible = director->getVisibleSize();
  // The visible area need not start at (0, 0): origin (0, 60) with size 1024 x 648 gives the
  // centre (512, 384).
  label->setPosition(origin + engine::Vec2{visible.width / 2, visible.height / 2});
  addChild(label);
}

bool StandInScene::ccTouchBegan(engine::Touch*) { return true; }

// Needs this scene to have been pushed over another, since popScene returns to the one beneath.
void StandInScene::ccTouchEnded(engine::Touch*) {
  QVUtils::resumeMusic();
  engine::Director::getInstance()->popScene();
}
