/*
 * Holds one looping sound effect at a time, with the id needed to stop it.
 */
#include "tools/parts/LoopingSound.h"

#include "app/SoundConfig.h"
#include "platform/QVUtils.h"

void LoopingSound::start(const char* soundId) {
  // Otherwise the new id would replace that of a loop still playing, which could then no longer be
  // stopped.
  stop();
  int id = SoundConfig::sharedSoundConfig()->playEffect(soundId, true);
  playing_ = id >= 0;
  effectId_ = static_cast<unsigned>(id);
}

void LoopingSound::stop() {
  if (playing_) QVUtils::stopEffect(effectId_);
  playing_ = false;
}
