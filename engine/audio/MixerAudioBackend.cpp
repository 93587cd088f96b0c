/*
 * Plays music and effects through SDL2_mixer. `open` starts the audio subsystem, opens the device
 * and readies the channels, and the destructor releases all of it. Sounds are loaded by path on
 * first use into two maps that own them, so preloading merely does early what playing would do
 * anyway. An effect is known by the mixer channel that `playEffect` returns. The mixer reuses a
 * channel once its effect ends, so a channel number alone does not identify an effect for long.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Rounds to the nearest mixer step: 0.5 gives 64 of 128. The volume is not clamped here, and a
// negative result would make the SDL calls only report the volume instead of setting it.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// SDL reads the driver hint when the audio subsystem starts; an override beats SDL_AUDIODRIVER.
bool startAudioSubsystem(const std::string& driver) {
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The hint matters only while the subsystem starts. Left in place, it would also decide a later
  // attempt with an empty driver name.
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

// The loaded sound of a path, loaded on first use; null (with a log line) when it does not load.
template <typename Sound, typename Load>
Sound* cachedLoad(std::unordered_map<std::string, Sound*>& cache, const std::string& path, const char* kind,
                  Load load) {
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  Sound* loaded = load(path.c_str());
  // A failure is not cached, so a path that does not load is tried and logged again on the next
  // request.
  if (!loaded) {
    MB_LOGW(kTag, "%s %s does not load: %s", kind, path.c_str(), Mix_GetError());
    return nullptr;
  }
  cache.emplace(path, loaded);
  return loaded;
}

// No changes allowed: SDL converts the mix for the device, so the mixer and its chunks keep the
// asked format.
bool openMixer(const AudioFormat& format) {
  // A buffer of 1024 sample frames lasts about 23 ms at 44.1 kHz: a smaller one lowers the delay,
  // a larger one resists dropouts.
  return Mix_OpenAudioDevice(format.frequency, AUDIO_S16SYS, format.channels, 1024, nullptr, 0) == 0;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(const std::string& driver, const AudioFormat& format) {
  const char* label = driver.empty() ? "default" : driver.c_str();
  if (!startAudioSubsystem(driver)) {
    MB_LOGW(kTag, "audio driver %s does not start: %s", label, SDL_GetError());
    return nullptr;
  }
  if (!openMixer(format)) {
    MB_LOGW(kTag, "audio device of driver %s does not open: %s", label, Mix_GetError());
    // Balances the successful start above, so that another driver can be tried from a stopped
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  // A missing decoder is only logged: the backend still opens, and files of that format fail when
  // they are loaded.
  if ((Mix_Init(wanted) & wanted) != wanted) MB_LOGW(kTag, "mp3 or ogg decoder missing: %s", Mix_GetError());
  Mix_AllocateChannels(kInitialChannels);
  // The mixer records a pause as the tick count, so a pause at tick 0 would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  const char* current = SDL_GetCurrentAudioDriver();
  MB_LOGI(kTag, "sound through SDL driver %s", current ? current : label);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(current ? current : label));
}

// Playback halts before any sound is freed, and the sounds are freed while the mixer is still
// open.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, loaded] : chunks_) Mix_FreeChunk(loaded);
  freeMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::freeMusic() {
  for (auto& [path, loaded] : musics_) Mix_FreeMusic(loaded);
  musics_.clear();
}

Mix_Music* MixerAudioBackend::music(const std::string& path) {
  return cachedLoad(musics_, path, "music", [](const char* file) { return Mix_LoadMUS(file); });
}

bool MixerAudioBackend::preloadMusic(const std::string& path) { return music(path) != nullptr; }

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* loaded = music(path);
  if (!loaded) return false;
  // Set only once the music has loaded: after a failed load the previous music plays on, and
  // `stopMusic` must still find it by this name.
  currentMusic_ = path;
  if (Mix_PlayMusic(loaded, loop ? -1 : 0) == 0) return true;
  MB_LOGW(kTag, "music %s does not play: %s", path.c_str(), Mix_GetError());
  return false;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
  Mix_HaltMusic();
  if (!releaseData) return;
  // Only the music last passed to `playMusic` is released; others that were preloaded stay cached.
  if (auto found = musics_.find(currentMusic_); found != musics_.end()) {
    Mix_FreeMusic(found->second);
    musics_.erase(found);
  }
  currentMusic_.clear();
}

void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
// SDL counts paused music as playing, hence the second test.
bool MixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
  return cachedLoad(chunks_, path, "effect", [](const char* file) { return Mix_LoadWAV(file); });
}

bool MixerAudioBackend::preloadEffect(const std::string& path) { return chunk(path) != nullptr; }

void MixerAudioBackend::unloadEffect(const std::string& path) {
  auto found = chunks_.find(path);
  if (found == chunks_.end()) return;
  Mix_FreeChunk(found->second);  // halts every channel still playing it
  // The entry must go with the chunk, or the next request for the path would return a freed
  // pointer.
  chunks_.erase(found);
}

// Doubles the channels (up to a bound) when every one is busy. New channels start at full
// volume, so the effects volume is applied again.
bool MixerAudioBackend::growChannels() {
  // An argument of -1 changes nothing and returns the current channel count.
  const int count = Mix_AllocateChannels(-1);
  if (count >= kMaxChannels) return false;
  Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
  Mix_Volume(-1, effectsVolume_);
  return true;
}

int MixerAudioBackend::playEffect(const std::string& path, bool loop) {
  Mix_Chunk* loaded = chunk(path);
  if (!loaded) return -1;
  int channel = Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
  // With all 32 channels busy the count grows to 64 and the same call is tried once more; at 256
  // the effect is dropped and -1 returned.
  if (channel < 0 && growChannels()) channel = Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
  if (channel < 0) MB_LOGW(kTag, "effect %s does not play: %s", path.c_str(), Mix_GetError());
  return channel;
}

bool MixerAudioBackend::isChannelBusy(int channel) const {
  // The range check comes first because `Mix_Playing(-1)` counts the busy channels of the whole
  // mixer. A paused channel still counts as busy.
  return channel >= 0 && channel < Mix_AllocateChannels(-1) && Mix_Playing(channel) != 0;
}

// SDL takes -1 as all channels in this call and the next two, so a failed `playEffect` result must
// not be passed on.
void MixerAudioBackend::stopChannel(int channel) { Mix_HaltChannel(channel); }
void MixerAudioBackend::pauseChannel(int channel) { Mix_Pause(channel); }
void MixerAudioBackend::resumeChannel(int channel) { Mix_Resume(channel); }

std::size_t MixerAudioBackend::effectBytes() const {
  std::size_t bytes = 0;
  for (const auto& [path, loaded] : chunks_) bytes += loaded->alen;
  return bytes;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
  // Kept in mixer units so that `growChannels` can apply it to new channels.
  effectsVolume_ = mixerVolume(volume);
  Mix_Volume(-1, effectsVolume_);
}

}  // namespace engine
