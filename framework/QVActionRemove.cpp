/*
 * Takes the target out of its parent, with cleanup requested.
 */
#include "framework/QVActionRemove.h"

#include "engine/nodes/Node.h"

void QVActionRemove::update(float) { getTarget()->removeFromParentAndCleanup(true); }
