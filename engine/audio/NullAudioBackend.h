#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Silence for machines where no audio driver opens: every call succeeds and does nothing, and
// every effect finishes at once.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "null"; }

  bool preloadMusic(const std::string&) override { return true; }
  bool playMusic(const std::string&, bool) override { return true; }
  void stopMusic(bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool isMusicPlaying() const override { return false; }
  void setMusicVolume(float) override {}

  bool preloadEffect(const std::string&) override { return true; }
  void unloadEffect(const std::string&) override {}
  int playEffect(const std::string&, bool) override { return 0; }
  bool isChannelBusy(int) const override { return false; }
  void stopChannel(int) override {}
  void pauseChannel(int) override {}
  void resumeChannel(int) override {}
  void setEffectsVolume(float) override {}
  std::size_t effectBytes() const override { return 0; }
};

}  // namespace engine
