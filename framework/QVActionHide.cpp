/*
 * Hides the stored node; with a null node nothing happens.
 */
#include "framework/QVActionHide.h"

#include "engine/nodes/Node.h"

void QVActionHide::update(float) {
  if (node_) node_->setVisible(false);
}
