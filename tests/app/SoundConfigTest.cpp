/*
 * Tests the sound catalogue singleton together with the effect registry it feeds. The fixture
 * writes a catalogue into a temporary resource root, and the shared SoundConfig reads it when
 * sounds() next asks for the instance. Tests then register effects by id or by part of an id, and
 * read the outcome from QVUtils or from the returned play id. The singleton, the registry and the
 * resource root outlive a single test, so the fixture resets them around each one.
 */
#include "app/SoundConfig.h"

#include <gtest/gtest.h>

#include "app/Common.h"
#include "app/SoundModel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "platform/QVUtils.h"
#include "support/TemporaryFolder.h"

namespace {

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
  // The pool is drained after the singleton is gone, so references held by both are released
  // before the next test. The root goes back last, while folder_ still exists, since members are
  // destroyed after TearDown.
  void TearDown() override {
    SoundConfig::destory();
    QVUtils::clearEffect();
    engine::AutoreleasePool::current().drain();  // the models' creation references
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }
  // Drops the loaded instance first; otherwise sounds() would go on returning models read from the
  // previous text.
  void useCatalogue(const std::string& text) {
    SoundConfig::destory();
    QVUtils::clearEffect();
    folder_.write("config/config_audio.json", text);
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path());
  }
  SoundConfig& sounds() { return *SoundConfig::sharedSoundConfig(); }

  mibbo::testing::TemporaryFolder folder_;
  // Initialised when the fixture is constructed, before SetUp switches the root, so it holds the
  // root to go back to.
  std::string previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
};

TEST_F(SoundConfigTest, ModelsComeFromTheCatalogueAndTheFirstIdWins) {
  // The repeated sfx_hall_9 is counted, giving six models for five distinct ids; only the look-up
  // by id hides the second one.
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
  // "happy0" is contained in voice_mibbo_happy01 alone, so a single -1 in twenty plays would mean
  // that an unrelated id was picked.
  for (int i = 0; i < 20; ++i) EXPECT_NE(sounds().playEffectRandom("happy0"), -1);  // one match
  // Two matches of which only the first is registered: both outcomes turn up.
  int played = 0, unregistered = 0;
  sounds().addEffect("sfx_hall_9");
  // "hall_" matches sfx_hall_9, which is registered, and old_sfx_hall_2, which is not. With even
  // odds, 200 plays would miss one of the two outcomes with a chance of about 2 in 2^200.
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
  // An array as ID and an object as audio both read as empty strings, so the first model is filed
  // under the id "". The bare 7 must not stop the entry after it from loading.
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
  // Keys are file names without folder or extension. The first three have no entry in kCatalogue,
  // so they must be registered without it.
  for (const char* key : {"button", "camera", "close", "general1", "happy01"})
    EXPECT_TRUE(QVUtils::isEffectRegistered(key)) << key;
  EXPECT_FALSE(QVUtils::isEffectRegistered("hall9"));
  Common::loadEffect(true);
  EXPECT_TRUE(QVUtils::isEffectRegistered("button"));
}

}  // namespace
