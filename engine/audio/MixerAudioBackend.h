#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// SDL2_mixer: effects are decoded chunks on mixer channels, music streams from its file.
// The mixer's own thread only reads the chunks; this class is used from the main thread.
class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device through the named SDL driver ("" = SDL's own choice, which honours
  // SDL_AUDIODRIVER), mixing in the given format whatever the device's own. Null when the driver
  // or the device does not open.
  static std::unique_ptr<MixerAudioBackend> open(const std::string& driver, const AudioFormat& format);
  ~MixerAudioBackend() override;

  std::string name() const override { return driver_; }

  bool preloadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  bool preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop) override;
  bool isChannelBusy(int channel) const override;
  void stopChannel(int channel) override;
  void pauseChannel(int channel) override;
  void resumeChannel(int channel) override;
  void setEffectsVolume(float volume) override;
  std::size_t effectBytes() const override;

 private:
  explicit MixerAudioBackend(std::string driver) : driver_(std::move(driver)) {}
  Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  bool growChannels();
  void freeMusic();

  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> musics_;
  std::string currentMusic_;
  int effectsVolume_ = 128;  // in mixer units, 0..128
};

}  // namespace engine
