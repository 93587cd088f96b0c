// Music and sound effects, with the two saved mute switches.

#include "platform/QVUtils.h"

#include "engine/audio/AudioEngine.h"

namespace {
// Plays one looping track and keyed sound effects through the engine's audio singleton. Effects
// must be added under a key before playEffect can find them; keys and files sit in two parallel
// lists matched by index, so every change must touch both at the same position. The mute switches
// are cached from the saved settings and act through volume.
engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }
}  // namespace

void QVUtils::playBackgroundMusic(const std::string& file) {
  s_bgMusicFile = file;
  s_bgMusicChanged = true;
  s_bgMusicIsPlaying = true;
  // Unmuting while nothing played left the volume at 0; music that starts unmuted is heard.
  audio().setBackgroundMusicVolume(getIsBGMusicMute() ? 0 : s_musicVolume);
  audio().playBackgroundMusic(file, true);
}

void QVUtils::stopBackgroundMusic() {
  if (s_bgMusicIsPlaying) audio().stopBackgroundMusic(false);
  s_bgMusicIsPlaying = false;
}

// Leaves s_bgMusicIsPlaying set, unlike stopBackgroundMusic; resumeMusic relies on that flag and
// the kept file name to start the track again.
void QVUtils::pauseMusic() {
  s_bgMusicChanged = true;
  if (getIsBGMusicMute()) return;
  if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic(false);
  audio().stopAllEffects();
}

void QVUtils::resumeMusic() {
  if (getIsBGMusicMute() || !s_bgMusicIsPlaying) return;
  audio().playBackgroundMusic(s_bgMusicFile, true);
}

void QVUtils::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void QVUtils::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

int QVUtils::getIsBGMusicMute() {
  // -1 means not read yet, so the store is asked once and the cached value serves afterwards.
  if (s_musicMute == -1) s_musicMute = kBGMusicMuteSetting.read();
  return s_musicMute;
}

void QVUtils::setIsBGMusicMute(int muted) {
  if (muted == getIsBGMusicMute()) return;
  s_musicMute = muted;
  kBGMusicMuteSetting.write(muted);
  if (!s_bgMusicIsPlaying) return;
  if (muted) s_bgMusicChanged = false;
  audio().setBackgroundMusicVolume(muted ? 0 : s_musicVolume);
}

int QVUtils::getIsEffectMute() {
  if (s_effectMute == -1) s_effectMute = kEffectMuteSetting.read();
  return s_effectMute;
}

void QVUtils::setIsEffectMute(int muted) {
  if (muted == getIsEffectMute()) return;
  s_effectMute = muted;
  kEffectMuteSetting.write(muted);
  audio().setEffectsVolume(muted ? 0 : 1);
}

std::string QVUtils::effectKeyForFile(const std::string& file) {
  std::string name = getFileName(file);
  // "click.tap.mp3" gives "click.tap"; without a dot rfind returns npos and the whole name is the
  // key.
  return name.substr(0, name.rfind('.'));
}

void QVUtils::addEffect(const std::string& key, const std::string& file) {
  s_effectKeys.push_back(key);
  s_effectFiles.push_back(file);
  audio().preloadEffect(file);
}

void QVUtils::addEffect(const std::string& file) { addEffect(effectKeyForFile(file), file); }

// Files that differ only in extension share a key, so the second one is not added.
void QVUtils::addEffectOnce(const std::string& file) {
  if (!isEffectRegistered(effectKeyForFile(file))) addEffect(file);
}

bool QVUtils::isEffectRegistered(const std::string& key) {
  return std::find(s_effectKeys.begin(), s_effectKeys.end(), key) != s_effectKeys.end();
}

void QVUtils::clearEffect() {
  for (const std::string& file : s_effectFiles) audio().unloadEffect(file);
  s_effectKeys.clear();
  s_effectFiles.clear();
}

void QVUtils::removeEffect(const std::string& file) {
  bool found = false;
  // Runs from the back so that an erase shifts only entries already checked; testing before the
  // decrement stops the unsigned index at 0.
  for (std::size_t i = s_effectFiles.size(); i-- > 0;) {
    if (s_effectFiles[i] != file) continue;
    s_effectFiles.erase(s_effectFiles.begin() + static_cast<std::ptrdiff_t>(i));
    s_effectKeys.erase(s_effectKeys.begin() + static_cast<std::ptrdiff_t>(i));
    found = true;
  }
  if (found) audio().unloadEffect(file);
}

unsigned QVUtils::playEffect(const std::string& key, bool loop) {
  auto at = std::find(s_effectKeys.begin(), s_effectKeys.end(), key);  // duplicates: the first
  if (at == s_effectKeys.end()) return kNoSound;
  // setIsEffectMute sets the volume only on a change, so a mute loaded from the settings is
  // applied here. The effect still starts, silently, and returns its id.
  if (getIsEffectMute()) audio().setEffectsVolume(0);
  return audio().playEffect(s_effectFiles[at - s_effectKeys.begin()], loop);
}

void QVUtils::stopEffect(unsigned id) { audio().stopEffect(id); }

void QVUtils::stopAllEffect() { audio().stopAllEffects(); }
