/*
 * Checks the sound side of QVUtils: the saved mute switches, background music and the registry of
 * effects. The tests call the static QVUtils functions and read the outcome back from the audio
 * engine's volume and playing state, from the user defaults store or from the registry. Switches,
 * registry and engine outlive a single test, so the fixture clears them around each one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "platform/QVUtils.h"
#include "support/FreshSettings.h"

namespace {

// The saved switches start from an empty store; the audio engine runs on SDL's dummy driver.
class QVUtilsAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    QVUtils::forgetSavedSwitches();
    QVUtils::clearEffect();
  }
  void TearDown() override {
    QVUtils::stopBackgroundMusic();
    QVUtils::clearEffect();
    QVUtils::forgetSavedSwitches();
    engine::Runtime::end(engine::Runtime::kSound);
  }
  static engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }

  // Built before SetUp and destroyed after TearDown, so both calls to forgetSavedSwitches happen
  // while it is in place.
  mibbo::testing::FreshSettings settings_;
};

TEST_F(QVUtilsAudioTest, SwitchesAreSavedAndReadOnce) {
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0);
  EXPECT_EQ(QVUtils::getIsEffectMute(), 0);
  QVUtils::setIsBGMusicMute(1);
  QVUtils::setIsEffectMute(1);
  engine::UserDefault& store = *engine::UserDefault::getInstance();
  EXPECT_EQ(store.getIntegerForKey("isBGMusicMute"), 1);
  EXPECT_EQ(store.getIntegerForKey("isEffectMute"), 1);
  store.setIntegerForKey("isEffectMute", 0);  // behind the cache's back
  // Still 1, the cached value. The 0 written straight to the store shows up only after
  // forgetSavedSwitches has dropped the cache.
  EXPECT_EQ(QVUtils::getIsEffectMute(), 1);
  QVUtils::forgetSavedSwitches();
  EXPECT_EQ(QVUtils::getIsEffectMute(), 0);
}

TEST_F(QVUtilsAudioTest, MutedMusicRunsSilentlyAndComesBackAtTheRememberedVolume) {
  QVUtils::setIsBGMusicMute(1);
  QVUtils::playBackgroundMusic("sound/none.mp3");
  EXPECT_TRUE(QVUtils::isBackgroundMusicPlaying());
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0);
  QVUtils::setIsBGMusicMute(0);
  // Unmuting restores the volume of the music that is already running, without a new
  // playBackgroundMusic.
  EXPECT_EQ(audio().getBackgroundMusicVolume(), QVUtils::getMusicVolume());
  EXPECT_TRUE(QVUtils::isBackgroundMusicPlaying());
  QVUtils::setIsBGMusicMute(1);
  EXPECT_FALSE(QVUtils::isBackgroundMusicChanged());  // muting clears the changed flag
  QVUtils::stopBackgroundMusic();
  EXPECT_FALSE(QVUtils::isBackgroundMusicPlaying());
}

TEST_F(QVUtilsAudioTest, MusicStartedAfterUnmutingInSilenceIsHeard) {
  QVUtils::setIsBGMusicMute(1);
  QVUtils::playBackgroundMusic("sound/none.mp3");
  QVUtils::stopBackgroundMusic();
  QVUtils::setIsBGMusicMute(0);  // nothing plays: the volume is not touched here
  QVUtils::playBackgroundMusic("sound/none.mp3");
  // The muted start left the volume at 0 and unmuting did not change it, so the second
  // playBackgroundMusic has to raise it itself.
  EXPECT_EQ(audio().getBackgroundMusicVolume(), QVUtils::getMusicVolume());
}

TEST_F(QVUtilsAudioTest, MutedEffectsStillStartAtVolumeZero) {
  QVUtils::addEffect("sound/button.mp3");
  // An unknown key gives kNoSound, which makes the later check meaningful: a muted effect that
  // returns something else was really started.
  EXPECT_EQ(QVUtils::playEffect("nothing"), QVUtils::kNoSound);
  QVUtils::setIsEffectMute(1);
  EXPECT_EQ(audio().getEffectsVolume(), 0);
  audio().setEffectsVolume(1);  // something else turned it up
  EXPECT_NE(QVUtils::playEffect("button"), QVUtils::kNoSound);
  EXPECT_EQ(audio().getEffectsVolume(), 0);
  QVUtils::setIsEffectMute(0);
  EXPECT_EQ(audio().getEffectsVolume(), 1);
}

TEST_F(QVUtilsAudioTest, RegistryKeysComeFromTheFileName) {
  struct Case { const char* file; const char* key; };
  // The key is the text after the last slash and before the last dot. For a.b/c.d.mp3 that is c.d,
  // since the dot in the folder does not count.
  const Case cases[] = {
      {"sound/camera.wav", "camera"}, {"a.b/c.d.mp3", "c.d"}, {"sound/noext", "noext"},
      {"plain.ogg", "plain"},
  };
  for (const Case& c : cases) {
    QVUtils::addEffectOnce(c.file);
    EXPECT_TRUE(QVUtils::isEffectRegistered(c.key)) << c.file;
  }
  QVUtils::clearEffect();
  EXPECT_FALSE(QVUtils::isEffectRegistered("camera"));
}

TEST_F(QVUtilsAudioTest, BackgroundPauseAndResumeFollowThePlayingFlag) {
  QVUtils::pauseMusic();  // nothing playing: resume starts nothing
  QVUtils::resumeMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  EXPECT_TRUE(QVUtils::isBackgroundMusicChanged());
}

TEST_F(QVUtilsAudioTest, RemovingAnEffectUnregistersEveryEntryOfItsFileOnly) {
  QVUtils::addEffect("sound/button.mp3");
  QVUtils::addEffect("sound/close.mp3");
  QVUtils::addEffect("sound/button.mp3");  // duplicates are allowed
  // One call has to take out both button entries; if it stopped at the first, the key would still
  // be registered.
  QVUtils::removeEffect("sound/button.mp3");
  EXPECT_FALSE(QVUtils::isEffectRegistered("button"));
  EXPECT_EQ(QVUtils::playEffect("button"), QVUtils::kNoSound);
  EXPECT_TRUE(QVUtils::isEffectRegistered("close"));
  QVUtils::removeEffect("sound/never.mp3");  // harmless
  // A removed file counts as absent again, so addEffectOnce registers it.
  QVUtils::addEffectOnce("sound/button.mp3");
  EXPECT_TRUE(QVUtils::isEffectRegistered("button"));
}

}  // namespace
