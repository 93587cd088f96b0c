/*
 * Shows the stored node; with a null node nothing happens.
 */
#include "framework/QVActionShow.h"

#include "engine/nodes/Node.h"

void QVActionShow::update(float) {
  if (node_) node_->setVisible(true);
}
