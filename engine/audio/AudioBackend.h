#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What the audio engine needs from a sound library. Effects play on numbered channels; the engine
// turns channels into effect ids. Paths are file-system paths. Volumes are 0..1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string name() const = 0;

  virtual bool preloadMusic(const std::string& path) = 0;
  virtual bool playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic(bool releaseData) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() const = 0;  // started, not finished and not paused
  virtual void setMusicVolume(float volume) = 0;

  virtual bool preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;  // stops the channels that play it
  virtual int playEffect(const std::string& path, bool loop) = 0;  // the channel, or -1
  virtual bool isChannelBusy(int channel) const = 0;  // playing or paused
  // The channel operations take -1 for every channel.
  virtual void stopChannel(int channel) = 0;
  virtual void pauseChannel(int channel) = 0;
  virtual void resumeChannel(int channel) = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual std::size_t effectBytes() const = 0;  // decoded samples of the loaded effects
};

}  // namespace engine
