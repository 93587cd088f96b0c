/*
 * Cuts the last four characters off the file name, so "a.mp3" gives "a"; a shorter name gives an
 * empty string.
 */
#include "app/SoundModel.h"

std::string SoundModel::getSoundName() const {
  constexpr std::size_t kExtensionLength = 4;  // ".mp3", ".wav"
  return realName_.size() < kExtensionLength ? std::string()
                                             : realName_.substr(0, realName_.size() - kExtensionLength);
}
