/*
 * Writes the stored z-order to the target on update.
 */
#include "framework/QVActionSetZOrder.h"

#include "engine/nodes/Node.h"

void QVActionSetZOrder::update(float) { getTarget()->setZOrder(zOrder_); }
