/*
 * Hands the stored tag to a target that is a QVBase.
 */
#include "framework/QVActionSetUserTag.h"

#include "framework/QVBase.h"

void QVActionSetUserTag::update(float) {
  if (QVBase* base = QVBase::convertToQVBase(getTarget())) base->setUserTag(tag_);
}
