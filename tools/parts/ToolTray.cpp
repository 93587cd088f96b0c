/*
 * Moves a tray sprite from a tool's layout to the room's and parks it below its place.
 */
#include "tools/parts/ToolTray.h"

#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"

QVSprite* ToolTray::placeInRoom(QVLayerJson* toolLayout, const char* key, QVLayerJson* roomLayout) {
  QVSprite* tray = toolLayout && roomLayout ? toolLayout->getSubSpriteByKey(key) : nullptr;
  if (!tray) return nullptr;
  // Keeps the tray alive between its two parents, when neither holds it.
  tray->retain();
  tray->removeFromParentAndCleanup(false);
  // Saved before the drop, so restoring the saved position raises the tray.
  tray->saveCurrentPosition();
  tray->setPosition(tray->getPosition() - engine::Vec2{0, kDrop});
  roomLayout->addChild(tray, kZOrder);
  tray->release();
  return tray;
}
