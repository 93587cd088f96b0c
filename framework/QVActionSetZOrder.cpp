/*
 * Gives the action's target the stored z-order when the action updates.
 */
#include "framework/QVActionSetZOrder.h"

#include "engine/scene/Node.h"

void QVActionSetZOrder::update(float) { getTarget()->setZOrder(zOrder_); }
