/*
 * Hands both stored flags to a target that is a QVBase.
 */
#include "framework/QVActionSetEnabled.h"

#include "framework/QVBase.h"

void QVActionSetEnabled::update(float) {
  if (QVBase* base = QVBase::convertToQVBase(getTarget())) base->setEnabled(enabled_, recursive_);
}
