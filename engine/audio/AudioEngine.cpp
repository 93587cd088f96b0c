/*
 * Plays music and effects through one shared engine that passes the work to a backend, opened on
 * first use. Names are resolved to full paths before the backend sees them. Effects get ids of
 * their own, because the backend reuses its channels: channelIds_ holds the latest id given out
 * for each channel, and operations on a single effect go through channelOf to find the channel
 * again. Driver order and mixer format live outside the engine, so they must be set before the
 * first getInstance() to count for it.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so callers do not depend on the initialization
// order of globals in different source files.
std::unique_ptr<AudioEngine>& instance() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

std::vector<std::string>& driverOrder() {
  static std::vector<std::string> drivers{"", "dummy"};
  return drivers;
}

AudioFormat& mixerFormat() {
  static AudioFormat format;
  return format;
}

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!instance()) instance().reset(new AudioEngine(openBackend()));
  return instance().get();
}

// Pointers from getInstance() dangle after this. The next getInstance() opens a new backend with
// the driver order and format set at that time.
void AudioEngine::end() { instance().reset(); }

void AudioEngine::setDriverOrder(std::vector<std::string> drivers) { driverOrder() = std::move(drivers); }

void AudioEngine::setMixerFormat(AudioFormat format) { mixerFormat() = format; }

// The first driver that opens wins. If none does, or the list is empty, the silent backend takes
// over, so backend_ is never null and the methods below call it unchecked.
std::unique_ptr<AudioBackend> AudioEngine::openBackend() {
  for (const std::string& driver : driverOrder()) {
    if (auto mixer = MixerAudioBackend::open(driver, mixerFormat())) return mixer;
  }
  MB_LOGW("audio", "no audio driver opens: the game runs silent");
  return std::make_unique<NullAudioBackend>();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioEngine::~AudioEngine() = default;

std::string AudioEngine::backendName() const { return backend_->name(); }

// Resource names are looked up like every other resource; a name found nowhere is handed on as it
// is, so the mixer's failure names it.
std::string AudioEngine::resolve(const std::string& path) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  return full.empty() ? path : full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { backend_->preloadMusic(resolve(path)); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  backend_->playMusic(resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // The clamped value is the one kept, so 1.5 is stored and passed on as 1.
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) { backend_->preloadEffect(resolve(path)); }
// Resolved the same way as in preloadEffect and playEffect, so that the backend gets the path
// under which it loaded the effect.
void AudioEngine::unloadEffect(const std::string& path) { backend_->unloadEffect(resolve(path)); }

AudioEngine::EffectId AudioEngine::nextId() {
  if (++lastId_ == 0) ++lastId_;  // 0 never names an effect, even after wrapping
  return lastId_;
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& path, bool loop) {
  const int channel = backend_->playEffect(resolve(path), loop);
  // 0 tells the caller that nothing plays; it can still be passed to the calls below, which then
  // do nothing.
  if (channel < 0) return 0;
  // The table grows to the highest channel used so far, and channels skipped on the way hold 0.
  // Overwriting the entry below retires the id of the effect that played there before.
  if (static_cast<std::size_t>(channel) >= channelIds_.size()) channelIds_.resize(channel + 1, 0);
  channelIds_[channel] = nextId();
  return channelIds_[channel];
}

// An id is out of date once its channel is idle or has been given to another effect. If id 5
// played on channel 2 and id 6 has since taken it, 5 is no longer found, so stopping 5 leaves 6
// playing. Id 0 is turned away first because it would match the unused entries.
int AudioEngine::channelOf(EffectId id) const {
  if (id == 0) return -1;
  const auto found = std::find(channelIds_.begin(), channelIds_.end(), id);
  if (found == channelIds_.end()) return -1;
  const int channel = static_cast<int>(found - channelIds_.begin());
  return backend_->isChannelBusy(channel) ? channel : -1;
}

// A paused effect counts as playing here, since its channel is still busy.
bool AudioEngine::isEffectPlaying(EffectId id) const { return channelOf(id) >= 0; }

void AudioEngine::stopEffect(EffectId id) {
  if (const int channel = channelOf(id); channel >= 0) backend_->stopChannel(channel);
}

void AudioEngine::pauseEffect(EffectId id) {
  if (const int channel = channelOf(id); channel >= 0) backend_->pauseChannel(channel);
}

void AudioEngine::resumeEffect(EffectId id) {
  if (const int channel = channelOf(id); channel >= 0) backend_->resumeChannel(channel);
}

void AudioEngine::stopAllEffects() { backend_->stopChannel(-1); }
void AudioEngine::pauseAllEffects() { backend_->pauseChannel(-1); }
void AudioEngine::resumeAllEffects() { backend_->resumeChannel(-1); }

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
}

std::size_t AudioEngine::effectBytes() const { return backend_->effectBytes(); }

}  // namespace engine
