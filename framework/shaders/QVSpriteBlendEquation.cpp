/*
 * Creates an autoreleased sprite from a picture file, or returns null when initialisation fails.
 */
#include "framework/shaders/QVSpriteBlendEquation.h"

QVSpriteBlendEquation* QVSpriteBlendEquation::create(const std::string& file) {
  auto* sprite = new QVSpriteBlendEquation();
  if (!sprite->initWithFile(file)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}
