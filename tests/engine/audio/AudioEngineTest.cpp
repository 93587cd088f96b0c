/*
 * Tests the audio engine against SDL's dummy and disk drivers, so no sound hardware is needed. The
 * fixture writes two sine tones to a folder of its own, and each test chooses the drivers before
 * it fetches the engine. The engine is a single shared object whose driver order and mixer format
 * are static settings, so TearDown ends it and puts both back. Playback runs in real time, which
 * is why tests wait for effects to finish instead of moving a clock.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

// WAV files store numbers with the low byte first, so the bytes are put one by one and do not
// depend on the machine's own order.
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) { put16(out, v & 0xffff); put16(out, v >> 16); }

// A mono 16-bit PCM sine tone.
void writeTone(const fs::path& path, double seconds, int rate = 44100) {
  // The header is 44 bytes long, and its first size field leaves out 8 of them, hence 36 plus the
  // data. For 0.05 s at 44100 that is 2205 samples, 4410 data bytes and a size field of 4446.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4); put32(out, 36 + samples * 2); out.write("WAVEfmt ", 8);
  // The format block: 16 bytes long, type 1 for PCM, one channel, then samples and bytes per
  // second. Two bytes per sample make the latter twice the rate.
  put32(out, 16); put16(out, 1); put16(out, 1); put32(out, rate); put32(out, rate * 2);
  put16(out, 2); put16(out, 16); out.write("data", 4); put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The peak of 12000 stays well inside the 16-bit range of 32767. Negative samples wrap in the
    // cast to the two's complement bits that the file needs.
    put16(out, static_cast<std::uint16_t>(std::lround(12000 * std::sin(i * 2 * M_PI * 440 / rate))));
  }
}

// Waits in real time (the drivers play in real time) until the condition holds or 3 s pass.
bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 300 && !condition(); ++i) SDL_Delay(10);
  // Asks once more after the last delay, so a condition that came true during it still counts.
  return condition();
}

class AudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("mibbo-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writeTone(shortTone(), 0.05);
    writeTone(longTone(), 1.5);
  }
  void TearDown() override {
    // The engine is ended first, so it no longer uses the tones when their folder is removed, and
    // the next test gets a new engine with its own drivers.
    AudioEngine::end();
    AudioEngine::setDriverOrder({"", "dummy"});
    AudioEngine::setMixerFormat({});
    fs::remove_all(dir_);
  }
  AudioEngine* engineWith(std::vector<std::string> drivers) {
    // The order has to be set before the instance is fetched, because the engine picks its driver
    // when it comes up.
    AudioEngine::setDriverOrder(std::move(drivers));
    return AudioEngine::getInstance();
  }
  std::string shortTone() const { return (dir_ / "short.wav").string(); }
  std::string longTone() const { return (dir_ / "long.wav").string(); }
  std::string missing() const { return (dir_ / "missing.ogg").string(); }

  fs::path dir_;
};

TEST_F(AudioEngineTest, UnknownDriverFallsBackToDummy) {
  AudioEngine* audio = engineWith({"no-such-driver", "dummy"});
  EXPECT_EQ(audio->backendName(), "dummy");
  const auto id = audio->playEffect(longTone());
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(audio->isEffectPlaying(id));
}

TEST_F(AudioEngineTest, WithoutAnyDriverEveryCallIsHarmless) {
  AudioEngine* audio = engineWith({"no-such-driver"});
  ASSERT_EQ(audio->backendName(), "null");
  audio->preloadBackgroundMusic(longTone());
  audio->playBackgroundMusic(longTone(), true);
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic(true);
  audio->preloadEffect(shortTone());
  // Without a driver the engine still hands out ids that are distinct and not 0, even for a
  // missing file, but never reports them as playing.
  const auto first = audio->playEffect(shortTone(), true);
  const auto second = audio->playEffect(missing());
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  // Ids that were handed out, the 0 that stands for no effect, and an arbitrary number all have to
  // be accepted.
  for (auto id : {first, second, 0u, 12345u}) {
    audio->pauseEffect(id);
    audio->resumeEffect(id);
    audio->stopEffect(id);
  }
  audio->pauseAllEffects();
  audio->resumeAllEffects();
  audio->stopAllEffects();
  audio->unloadEffect(shortTone());
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
  AudioEngine* audio = engineWith({"dummy"});
  struct Case { float given, kept; };
  // -1 is raised to 0 and 3 lowered to 1. 0.25 has an exact float value, so comparing for equality
  // is sound.
  for (auto [given, kept] : {Case{-1, 0}, Case{0.25f, 0.25f}, Case{3, 1}}) {
    audio->setEffectsVolume(given);
    audio->setBackgroundMusicVolume(given);
    EXPECT_EQ(audio->getEffectsVolume(), kept) << given;
    EXPECT_EQ(audio->getBackgroundMusicVolume(), kept) << given;
  }
}

TEST_F(AudioEngineTest, FinishedEffectIdBecomesInvalidAndCannotStopItsSuccessor) {
  AudioEngine* audio = engineWith({"dummy"});
  const auto finished = audio->playEffect(shortTone());
  ASSERT_NE(finished, 0u);
  ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(finished); }));

  const auto next = audio->playEffect(longTone(), true);  // takes over the free channel
  // The old id must not reach the new effect, although both used the same channel; so an id has to
  // name one playing and not just a channel.
  audio->stopEffect(finished);
  audio->pauseEffect(finished);
  EXPECT_TRUE(audio->isEffectPlaying(next));
  audio->stopEffect(next);
  EXPECT_FALSE(audio->isEffectPlaying(next));
}

TEST_F(AudioEngineTest, PausedEffectStaysValidUntilStopped) {
  AudioEngine* audio = engineWith({"dummy"});
  const auto once = audio->playEffect(shortTone());
  const auto looping = audio->playEffect(shortTone(), true);
  audio->pauseEffect(once);
  SDL_Delay(150);  // three times the tone: only the pause keeps it from finishing
  EXPECT_TRUE(audio->isEffectPlaying(once));
  // Resuming all effects also wakes one that was paused on its own, and it then runs to its end.
  audio->resumeAllEffects();
  EXPECT_TRUE(waitFor([&] { return !audio->isEffectPlaying(once); }));
  // A paused effect still counts as playing, since its id stays valid until it is stopped.
  audio->pauseAllEffects();
  EXPECT_TRUE(audio->isEffectPlaying(looping));
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(looping));
}

TEST_F(AudioEngineTest, UnloadingAnEffectStopsIt) {
  AudioEngine* audio = engineWith({"dummy"});
  audio->preloadEffect(longTone());
  const auto id = audio->playEffect(longTone(), true);
  // Unloading has to stop the looping effect first, as it would otherwise go on reading sound data
  // that is gone.
  audio->unloadEffect(longTone());
  EXPECT_FALSE(audio->isEffectPlaying(id));
  EXPECT_NE(audio->playEffect(longTone()), 0u) << "an unloaded effect loads again on play";
}

// A file at the mixer's format loads as it is; any other is converted into the mixer's format and
// takes that many more bytes. The device may differ: SDL converts the mix, not the chunks.
TEST_F(AudioEngineTest, EffectsTakeTheBytesOfTheMixerFormat) {
  const fs::path second = dir_ / "second22k.wav";
  writeTone(second, 1.0, 22050);
  struct Case { engine::AudioFormat mixer; std::size_t bytes; };
  // One second at 22050 samples of 2 bytes is 44100 bytes in mono. Stereo doubles that to 88200,
  // and 44100 samples in stereo need 44100 * 2 * 2 = 176400.
  for (auto [mixer, bytes] : {Case{{22050, 1}, 44100}, Case{{44100, 2}, 176400}, Case{{22050, 2}, 88200}}) {
    // The running engine is ended before each format is set, so that the next one opens with it.
    AudioEngine::end();
    AudioEngine::setMixerFormat(mixer);
    AudioEngine* audio = engineWith({"dummy"});
    ASSERT_EQ(audio->backendName(), "dummy");
    EXPECT_EQ(audio->effectBytes(), 0u);
    audio->preloadEffect(second.string());
    // Conversion may round the length by a sample or two, which the margin of 8 bytes allows for.
    EXPECT_NEAR(double(audio->effectBytes()), double(bytes), 8) << mixer.frequency << "/" << mixer.channels;
    audio->unloadEffect(second.string());
    EXPECT_EQ(audio->effectBytes(), 0u);
  }
}

TEST_F(AudioEngineTest, MissingFileGivesNoEffectId) {
  AudioEngine* audio = engineWith({"dummy"});
  // Unlike the engine without a driver, a working one returns 0 for a file it cannot load.
  EXPECT_EQ(audio->playEffect(missing()), 0u);
  audio->playBackgroundMusic(missing());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ManyEffectsAtOnceAllGetChannels) {
  AudioEngine* audio = engineWith({"dummy"});
  std::vector<AudioEngine::EffectId> ids;
  // The effects loop, so the first ones cannot have ended by the time the last is started and all
  // 80 are checked.
  for (int i = 0; i < 80; ++i) ids.push_back(audio->playEffect(longTone(), true));
  EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [&](auto id) { return audio->isEffectPlaying(id); }));
}

TEST_F(AudioEngineTest, MusicPausesResumesAndStops) {
  AudioEngine* audio = engineWith({"dummy"});
  audio->preloadBackgroundMusic(longTone());
  audio->playBackgroundMusic(longTone(), true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  // Paused music does not count as playing, whereas a paused effect does.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPlayedOnceEndsAndLoopedMusicGoesOn) {
  AudioEngine* audio = engineWith({"dummy"});
  audio->playBackgroundMusic(shortTone(), false);
  EXPECT_TRUE(waitFor([&] { return !audio->isBackgroundMusicPlaying(); }));
  audio->playBackgroundMusic(shortTone(), true);
  // 200 ms are four lengths of the 50 ms tone, so music that did not loop would have ended.
  SDL_Delay(200);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

std::vector<char> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The disk driver writes the mixed output to a file: silence stays zero bytes, an effect does not.
class AudioEngineDiskTest : public AudioEngineTest {
 protected:
  std::vector<char> recordFor(bool playTone) {
    const fs::path output = dir_ / (playTone ? "tone.raw" : "silence.raw");
    // The variable is set before the engine is fetched, because SDL's disk driver reads it when
    // the device is opened.
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    AudioEngine* audio = engineWith({"disk"});
    EXPECT_EQ(audio->backendName(), "disk");
    if (playTone) {
      EXPECT_NE(audio->playEffect(longTone()), 0u);
    }
    // Records for 0.4 s, well within the 1.5 s of the tone.
    SDL_Delay(400);
    AudioEngine::end();  // closes the device, which flushes the file
    return readAll(output);
  }
};

TEST_F(AudioEngineDiskTest, PlayedEffectReachesTheOutput) {
  auto nonZero = [](const std::vector<char>& bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
  };
  const auto silence = recordFor(false);
  const auto tone = recordFor(true);
  // An empty recording would also have no bytes other than zero, so the next check would pass
  // without proving anything.
  ASSERT_FALSE(silence.empty());
  EXPECT_EQ(nonZero(silence), 0);
  // A threshold far above 0 asks for a real stretch of sound and not just a few stray bytes.
  EXPECT_GT(nonZero(tone), 1000);
}

}  // namespace
