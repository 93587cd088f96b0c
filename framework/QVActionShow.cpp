/*
 * Shows the stored node when the action updates; a null node is skipped.
 */
#include "framework/QVActionShow.h"

#include "engine/scene/Node.h"

void QVActionShow::update(float) {
  if (node_) node_->setVisible(true);
}
