/*
 * Takes the action's target out of its parent on update, with cleanup requested.
 */
#include "framework/QVActionRemove.h"

#include "engine/scene/Node.h"

void QVActionRemove::update(float) { getTarget()->removeFromParentAndCleanup(true); }
