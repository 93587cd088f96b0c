/*
 * Covers a scene with one picture, centred and scaled to the visible height, and takes it away
 * again.
 */
#include "LaunchPicture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace mibbo::desktop {

bool LaunchPicture::cover(engine::Scene* scene) {
  if (!scene) return false;
  engine::Sprite* picture = engine::Sprite::create(kFile);
  if (!picture) return false;
  engine::Director* director = engine::Director::getInstance();
  engine::Size visible = director->getVisibleSize();
  engine::Vec2 origin = director->getVisibleOrigin();
  // The height alone sets the scale: 1536 visible over a picture 768 high gives 2, and the width
  // follows.
  picture->setScale(visible.height / picture->getContentSize().height);
  picture->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
  scene->addChild(picture, kZOrder);
  picture_ = picture;
  return true;
}

void LaunchPicture::remove() {
  // picture_ holds its own reference, so this works even after the scene has gone.
  if (picture_) picture_->removeFromParent();
  picture_.reset();
}

}  // namespace mibbo::desktop
