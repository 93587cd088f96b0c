/*
 * Follows the sound catalogue from its JSON text through the models and the effect registry to
 * playback. Fixture tests write config/config_audio.json into a resource root of their own, and
 * the first shared SoundConfig after a destory reads it. Ids, or fragments of ids, choose which
 * files are registered, and the checks ask the registry by bare file name. Catalogue and registry
 * both outlive a test, so they are cleared as a pair. The last test bypasses the catalogue and
 * measures what the mixer loads.
 */
#include "app/SoundConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Common.h"
#include "app/SoundModel.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "platform/QVUtils.h"
#include "support/TemporaryFolder.h"

namespace {

// Six entries with five distinct ids: the repeated sfx_hall_9 shows which entry wins, and
// old_sfx_hall_2 holds the hall text in the middle of its id, where matching by prefix would miss
// it.
constexpr const char* kCatalogue = R"([
  {"ID": "sfx_hall_9", "audio": "hall9.mp3"},
  {"ID": "sfx_general_1", "audio": "general1.wav"},
  {"ID": "sfx_hall_9", "audio": "second.mp3"},
  {"ID": "voice_ken_sigh", "audio": "kensigh.mp3"},
  {"ID": "voice_mibbo_happy01", "audio": "happy01.mp3"},
  {"ID": "old_sfx_hall_2", "audio": "oldhall.ogg"}
])";

// A resource root of its own with the catalogue above; the registry starts empty.
class SoundConfigTest : public testing::Test {
 protected:
  void SetUp() override { useCatalogue(kCatalogue); }
  void TearDown() override {
    SoundConfig::destory();
    QVUtils::clearEffect();
    engine::AutoreleasePool::current().drain();  // the models' creation references
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }
  void useCatalogue(const std::string& text) {
    SoundConfig::destory();
    QVUtils::clearEffect();
    folder_.write("config/config_audio.json", text);
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path());
  }
  SoundConfig& sounds() { return *SoundConfig::sharedSoundConfig(); }

  mibbo::testing::TemporaryFolder folder_;
  // Read while the fixture is constructed, before SetUp points the root at the temporary folder;
  // read any later, TearDown would restore the wrong root.
  std::string previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
};

TEST_F(SoundConfigTest, ModelsComeFromTheCatalogueAndTheFirstIdWins) {
  EXPECT_EQ(sounds().size(), 6u);
  SoundModel* hall = sounds().getSoundModelByID("sfx_hall_9");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->getRealName(), "hall9.mp3");
  EXPECT_EQ(hall->getSoundFileName(), "sound/hall9.mp3");
  EXPECT_EQ(hall->getSoundName(), "hall9");
  EXPECT_EQ(hall->getEffectId(), 0xFFFFFFFFu);
  EXPECT_EQ(sounds().getSoundModelByID("nothing"), nullptr);
}

TEST_F(SoundConfigTest, BatchesMatchByContainmentAndRegisterOnce) {
  sounds().addEffectBatch("sfx_hall");
  EXPECT_TRUE(QVUtils::isEffectRegistered("hall9"));
  EXPECT_TRUE(QVUtils::isEffectRegistered("oldhall"));  // contains the text after other characters
  EXPECT_FALSE(QVUtils::isEffectRegistered("second"));  // the duplicate id is not in the id map
  EXPECT_FALSE(QVUtils::isEffectRegistered("general1"));
  sounds().addEffectBatch("sigh");
  EXPECT_TRUE(QVUtils::isEffectRegistered("kensigh"));
  QVUtils::clearEffect();
  sounds().addEffect("sfx_general_1");
  sounds().addEffect("sfx_general_1");  // duplicates are allowed; look-ups find the first
  sounds().addEffectOnce("sfx_general_1");
  sounds().addEffect("missing");
  EXPECT_TRUE(QVUtils::isEffectRegistered("general1"));
}

TEST_F(SoundConfigTest, PlayingNeedsACatalogueIdAndARegisteredFile) {
  EXPECT_EQ(sounds().playEffect("missing"), -1);
  EXPECT_EQ(sounds().playEffect("sfx_general_1"), -1);  // never registered
  sounds().addEffect("sfx_general_1");
  EXPECT_NE(sounds().playEffect("sfx_general_1"), -1);
  EXPECT_EQ(sounds().playEffectRandom("nothing matches"), -1);
}

TEST_F(SoundConfigTest, RandomPlayPicksAmongTheMatches) {
  sounds().addEffect("voice_mibbo_happy01");
  for (int i = 0; i < 20; ++i) EXPECT_NE(sounds().playEffectRandom("happy0"), -1);  // one match
  // Two matches of which only the first is registered: both outcomes turn up.
  int played = 0, unregistered = 0;
  sounds().addEffect("sfx_hall_9");
  // The fragment hall_ matches sfx_hall_9 and old_sfx_hall_2, and oldhall is not registered, so -1
  // marks a draw of the second. With an even draw, 200 rounds all but rule out seeing one outcome
  // alone.
  for (int i = 0; i < 200; ++i) (sounds().playEffectRandom("hall_") == -1 ? unregistered : played)++;
  EXPECT_GT(played, 0);
  EXPECT_GT(unregistered, 0);
}

TEST_F(SoundConfigTest, BrokenCatalogueIsEmpty) {
  useCatalogue("[{\"ID\": ");
  EXPECT_EQ(sounds().size(), 0u);
  EXPECT_EQ(sounds().playEffect("sfx_hall_9"), -1);
}

TEST_F(SoundConfigTest, MembersOfTheWrongKindReadAsEmpty) {
  // An array as ID and an object as audio both read as empty text, so the first element is still
  // loaded and is found under the empty id.
  useCatalogue(R"([{"ID": ["x"], "audio": {"a": 1}}, 7, {"ID": "ok", "audio": "ok.mp3"}])");
  EXPECT_NE(sounds().getSoundModelByID("ok"), nullptr);
  SoundModel* odd = sounds().getSoundModelByID("");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->getRealName(), "");
  EXPECT_EQ(odd->getSoundName(), "");
}

TEST_F(SoundConfigTest, DestoryLoadsTheFileAgain) {
  EXPECT_EQ(sounds().size(), 6u);
  useCatalogue(R"([{"ID": "x", "audio": "x.mp3"}])");
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(SoundConfigTest, StartUpRegistersTheCommonFilesAndBatches) {
  Common::loadEffect(false);
  // Button, camera and close are not in the catalogue, so loadEffect has to register them without
  // it; general1 and happy01 have catalogue entries.
  for (const char* key : {"button", "camera", "close", "general1", "happy01"})
    EXPECT_TRUE(QVUtils::isEffectRegistered(key)) << key;
  EXPECT_FALSE(QVUtils::isEffectRegistered("hall9"));
  Common::loadEffect(true);
  EXPECT_TRUE(QVUtils::isEffectRegistered("button"));
}

// What a scene change lets go: the tools' and the patients' sounds leave the registry (so the next
// batch registers them again); the start-up sounds and the scenes' batches stay.
TEST_F(SoundConfigTest, ReleasingSceneEffectsKeepsTheStartUpSoundsAndLetsBatchesRegisterAgain) {
  useCatalogue(R"([{"ID": "sfx_p05_1", "audio": "p05.wav"}, {"ID": "sfx_p24_2", "audio": "p24.wav"},
    {"ID": "voice_wolf_sigh", "audio": "wolfsigh.wav"}, {"ID": "voice_mibbo_happy01", "audio": "happy.wav"},
    {"ID": "sfx_hall_9", "audio": "hall9.wav"}, {"ID": "sfx_general_1", "audio": "general1.wav"}])");
  // Together the six fragments cover all six ids, sigh bringing in wolfsigh, so a key absent
  // further down was removed by the release and not simply never added.
  for (const char* batch : {"sfx_general", "voice_mibbo", "sfx_hall", "sigh", "sfx_p05_", "sfx_p24_"})
    sounds().addEffectBatch(batch);
  Common::releaseSceneEffects();
  struct Case { const char* key; bool kept; };
  for (auto [key, kept] : {Case{"general1", true}, Case{"happy", true}, Case{"hall9", true},
                           Case{"p05", false}, Case{"p24", false}, Case{"wolfsigh", false}}) {
    EXPECT_EQ(QVUtils::isEffectRegistered(key), kept) << key;
  }
  sounds().addEffectBatch("sfx_p05_");
  EXPECT_TRUE(QVUtils::isEffectRegistered("p05"));
}

TEST_F(SoundConfigTest, RemovingABatchSkipsTheKeptText) {
  // Every id contains the empty text, so this registers the whole id map. The removal then matches
  // both hall ids but spares old_sfx_hall_2, which contains old_.
  sounds().addEffectBatch("");
  sounds().removeEffectBatch("hall", "old_");
  EXPECT_FALSE(QVUtils::isEffectRegistered("hall9"));
  EXPECT_TRUE(QVUtils::isEffectRegistered("oldhall"));
  EXPECT_TRUE(QVUtils::isEffectRegistered("kensigh"));
  sounds().removeEffectBatch("nothing matches");
  EXPECT_TRUE(QVUtils::isEffectRegistered("general1"));
}

// The generated effects are at the format the game opens the mixer at: each WAV's samples load
// as they are (its data bytes, the file less its 44-byte header), nothing resampled or widened.
TEST(GeneratedSoundsTest, EffectsLoadUnconvertedAtTheMixerFormat) {
  namespace fs = std::filesystem;
  // Ending the engine first lets the getInstance below start one with the dummy driver and the
  // game's format instead of reusing a running mixer.
  engine::AudioEngine::end();
  engine::AudioEngine::setDriverOrder({"dummy"});
  engine::AudioEngine::setMixerFormat(SoundConfig::kFileFormat);
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  std::size_t dataBytes = 0;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MIBBO_TEST_RESOURCES) / "sound")) {
    if (entry.path().extension() != ".wav") continue;
    audio->preloadEffect(entry.path().string());
    // A file of 1044 bytes adds 1000 here. The sum holds only for WAVs whose header is exactly 44
    // bytes; an extra chunk in a file would break the equality below.
    dataBytes += fs::file_size(entry.path()) - 44;
    ++files;
  }
  // Without this, a folder with no WAVs would pass, since zero bytes loaded equals zero bytes
  // counted.
  EXPECT_GT(files, 200);
  EXPECT_EQ(audio->effectBytes(), dataBytes);
  engine::AudioEngine::end();
  engine::AudioEngine::setDriverOrder({"", "dummy"});
  engine::AudioEngine::setMixerFormat({});
}

}  // namespace
