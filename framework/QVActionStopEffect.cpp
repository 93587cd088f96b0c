/*
 * Passes the stored sound id to QVUtils on update.
 */
#include "framework/QVActionStopEffect.h"

#include "platform/QVUtils.h"

void QVActionStopEffect::update(float) { QVUtils::stopEffect(soundId_); }
