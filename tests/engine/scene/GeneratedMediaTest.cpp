// The generated resource tree speaks the formats the engine reads: every particle file, bitmap
// font and sound of it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TTFRasterizer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Resource names (relative to the tree) of the files in a folder with the extension.
std::vector<std::string> namesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  // With an error code, a missing folder yields an empty list instead of an exception, so callers
  // must assert that they found something.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(MIBBO_TEST_RESOURCES) / folder, error)) {
    if (entry.path().extension() == extension) names.push_back(folder + "/" + entry.path().filename().string());
  }
  return names;
}

// Collects every log message of priority Warn or above, so a test can fail on a problem that the
// loading code only logs.
class GeneratedMediaTest : public testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    Log::setSink([this](LogPriority priority, LogId, std::string_view tag, std::string_view message) {
      // The views are copied into strings because the entries are read after the log call has
      // returned.
      if (priority >= LogPriority::Warn) warnings_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed; messages
    // logged during the shutdown below no longer reach it.
    Log::setSink({});
    Runtime::end(Runtime::kSound | Runtime::kCaches | Runtime::kFiles);
  }
  std::vector<std::string> warnings_;
};

TEST_F(GeneratedMediaTest, EveryParticleFileHasItsPictureAndEmits) {
  ASSERT_NE(GLContext::open(), nullptr);
  const auto files = namesIn("particles", ".plist");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    ParticleSystem* system = ParticleSystem::create(file);
    ASSERT_NE(system, nullptr) << file;
    EXPECT_NE(system->getTexture(), nullptr) << file;
    EXPECT_GT(system->getTotalParticles(), 0) << file;
    // Thirty steps of 1/60 make the half second named in the message. Stepping by hand needs no
    // scene or running director.
    for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
    EXPECT_GT(system->getParticleCount(), 0u) << file << " emits nothing in half a second";
  }
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(GeneratedMediaTest, EveryBitmapFontParsesWithItsPageAndDigits) {
  ASSERT_NE(GLContext::open(), nullptr);
  const auto fonts = namesIn("fonts", ".fnt");
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) {
    LabelBMFont* label = LabelBMFont::create("0123456789", font);
    ASSERT_NE(label, nullptr) << font;
    // The text has ten different digits, so a font lacking one of them is expected to fall short
    // of ten glyphs.
    EXPECT_EQ(label->glyphCount(), 10u) << font;
  }
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(GeneratedMediaTest, TheTreeCarriesTheArialStandIn) {
  EXPECT_EQ(TTFRasterizer::fontPathFor("Arial"), std::string(MIBBO_TEST_RESOURCES) + "/fonts/arial.ttf");
}

TEST_F(GeneratedMediaTest, EverySoundDecodes) {
  AudioEngine::setDriverOrder({"dummy"});
  AudioEngine* audio = AudioEngine::getInstance();
  const auto sounds = namesIn("sound", ".mp3");
  // Only the mp3 list must be non-empty; a tree without wav files passes.
  const auto waves = namesIn("sound", ".wav");
  ASSERT_FALSE(sounds.empty());
  for (const auto& list : {sounds, waves}) {
    // The call's outcome is not looked at here: a sound that fails to decode has to show up as a
    // logged warning.
    for (const std::string& sound : list) audio->preloadEffect(sound);
  }
  EXPECT_TRUE(warnings_.empty()) << warnings_.size() << " problems, the first: " << warnings_.front();
  // The driver order is static and outlasts the fixture, so it is set again for tests that run
  // later in the same process.
  AudioEngine::setDriverOrder({"", "dummy"});
}

}  // namespace
