/*
 * Hides the stored node when the action updates; a null node is skipped.
 */
#include "framework/QVActionHide.h"

#include "engine/scene/Node.h"

void QVActionHide::update(float) {
  if (node_) node_->setVisible(false);
}
