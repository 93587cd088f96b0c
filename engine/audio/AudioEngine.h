#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// The mixer's sample rate and channel count (16-bit samples). Effects in another format are
// converted as they load, which costs time and memory; the device converts the mix if it must.
struct AudioFormat {
  int frequency = 44100;
  int channels = 2;
};

// Background music and sound effects. A process-wide singleton made on first use and destroyed
// by `end()`. It opens the sound device through SDL2_mixer; where none opens it falls back to
// SDL's dummy driver, and if even that fails to silence, so every call stays valid and the game
// goes on. Paths are resource names (found through FileUtils) of .mp3, .ogg or .wav files. Volumes are 0..1. Main thread only.
class AudioEngine {
 public:
  using EffectId = unsigned;  // 0 = no effect; ids of finished effects are no longer valid

  static AudioEngine* getInstance();
  static void end();
  // SDL drivers tried in order when the engine is made; "" is SDL's own choice (which honours
  // SDL_AUDIODRIVER). Default: "", "dummy".
  static void setDriverOrder(std::vector<std::string> drivers);
  // The mixer's format for engines made from now on. Default: 44.1 kHz stereo.
  static void setMixerFormat(AudioFormat format);

  ~AudioEngine();
  std::string backendName() const;  // the SDL driver in use, or "null" for silence

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;  // false while paused
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  EffectId playEffect(const std::string& path, bool loop = false);  // 0 when it cannot play
  bool isEffectPlaying(EffectId id) const;  // playing or paused
  void stopEffect(EffectId id);  // harmless for finished or unknown ids
  void stopAllEffects();
  void pauseEffect(EffectId id);
  void pauseAllEffects();
  void resumeEffect(EffectId id);
  void resumeAllEffects();
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  std::size_t effectBytes() const;  // the decoded samples of every loaded effect

 private:
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  static std::unique_ptr<AudioBackend> openBackend();
  std::string resolve(const std::string& path) const;
  int channelOf(EffectId id) const;  // -1 when the effect has finished
  EffectId nextId();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<EffectId> channelIds_;  // the effect last started on each channel
  EffectId lastId_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
