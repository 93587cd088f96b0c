/*
 * Feeds story catalogues to StoryConfig through the fixture's resource folder and checks field
 * reading, look-up by number, the random draw by model and unusable files. The loaded catalogue is
 * shared and stays in memory, so a test that changes the file must unload it before reading again.
 */
#include "app/StoryConfig.h"

#include "app/GameLogMessages.h"
#include <map>

#include "GameDataFixture.h"

namespace {

using StoryConfigTest = mibbo::testing::GameDataFixture;

TEST_F(StoryConfigTest, ReadsEveryFieldAndKeepsTheFirstOfADuplicatedNumber) {
  writeStories({
      R"({"no": 2, "model": "vampire", "modelID": 1, "story": "vampire02", "tool1": 2,
          "tool2": 34, "tool3": 9, "tool4": 11, "tool5": 5, "tool6": 21, "bed": 3})",
      storyJson(1, 1, "vampire01"),
      storyJson(2, 9, "duplicate"),
  });
  auto* config = StoryConfig::sharedStoryConfig();
  EXPECT_EQ(config->getStoryCount(), 2);
  StoryModel* story = config->getStoryModelByNo(2);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getNo(), 2);
  EXPECT_EQ(story->getModel(), "vampire");
  EXPECT_EQ(story->getModelId(), 1);
  EXPECT_EQ(story->getStory(), "vampire02");
  EXPECT_EQ(story->getBed(), 3);
  // The index is the plate number: plates 1 to 6 map to tool1 to tool6, while 0 and 7 probe just
  // outside the range and give -1.
  const int expectedTools[] = {-1, 2, 34, 9, 11, 5, 21, -1};
  for (int plate = 0; plate <= 7; ++plate)
    EXPECT_EQ(story->getToolByToolId(plate), expectedTools[plate]) << "plate " << plate;
  EXPECT_EQ(story->getPhotoBaseName(), "vampire");
  EXPECT_TRUE(log.has(toLogId(GameLogId::CatalogueRepeats), "config/config_story.json"));
}

TEST_F(StoryConfigTest, PhotoBaseNameDropsTheLastTwoCharacters) {
  auto* story = StoryModel::create();
  // Texts of two characters or fewer must come out empty; for the last two, the length minus two
  // would fall below zero.
  for (auto [text, base] : {std::pair{"abcde", "abc"}, {"ab", ""}, {"a", ""}, {"", ""}}) {
    story->setStory(text);
    EXPECT_EQ(story->getPhotoBaseName(), base) << text;
  }
}

TEST_F(StoryConfigTest, DrawsOnlyTheModelsOwnStoriesWithEqualChance) {
  writeStories({storyJson(3, 2, "a01"), storyJson(4, 2, "a02"), storyJson(5, 3, "b01"),
                storyJson(9, 2, "a03")});
  auto* config = StoryConfig::sharedStoryConfig();
  std::map<int, int> drawn;
  const int draws = 3000;
  for (int i = 0; i < draws; ++i) ++drawn[config->getStoryIdByModelId(2)];
  // Checked before the loop because drawn[no] would insert a zero for a missing story. About 1000
  // draws each are expected and 851 to 1149 pass, nearly six standard deviations (about 26 draws
  // each) either way.
  ASSERT_EQ(drawn.size(), 3u);
  for (int no : {3, 4, 9}) {
    EXPECT_GT(drawn[no], draws / 3 - 150) << "story " << no;
    EXPECT_LT(drawn[no], draws / 3 + 150) << "story " << no;
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(config->getStoryIdByModelId(3), 5);
  EXPECT_EQ(config->getStoryIdByModelId(4), -1);
}

TEST_F(StoryConfigTest, UnusableCataloguesLoadEmptyOrWithZeroesAndNeverThrow) {
  struct Case { const char* name; const char* text; int count; };
  // Elements that are not objects load as stories numbered 0, so three of them collapse into one
  // by the duplicate rule. A modelID of 1.5 must not read as 1, or the draw for model 1 would find
  // a story.
  const Case cases[] = {
      {"missing file", nullptr, 0},
      {"not json", "[{\"no\": 1,", 0},
      {"object root", "{\"no\": 1}", 0},
      {"number root", "42", 0},
      {"elements not objects", "[1, \"two\", [3]]", 1},
      {"members of the wrong kind", R"([{"no": "5", "model": 3, "modelID": 1.5, "story": []}])", 1},
      {"comments", "// stories\n[{\"no\": 7 /* seven */}]", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unloadCatalogues();
    if (c.text) resources.write(StoryConfig::kFileName, c.text);
    auto* config = StoryConfig::sharedStoryConfig();
    EXPECT_EQ(config->getStoryCount(), c.count);
    EXPECT_EQ(config->getStoryIdByModelId(1), -1);
  }
  // Relies on the comments row being last: its story 7 is still loaded, and the members it lacks
  // read as empty or 0.
  StoryModel* zeroes = StoryConfig::sharedStoryConfig()->findStoryModel(7);
  ASSERT_NE(zeroes, nullptr);
  EXPECT_EQ(zeroes->getModel(), "");
  EXPECT_EQ(zeroes->getTool6(), 0);
}

TEST_F(StoryConfigTest, UnknownNumberGivesNullAndDestoryReloadsTheFile) {
  writeStories({storyJson(1, 1, "x01")});
  EXPECT_EQ(StoryConfig::sharedStoryConfig()->getStoryModelByNo(99), nullptr);
  EXPECT_TRUE(log.has(toLogId(GameLogId::NoStory), "99"));
  writeStories({storyJson(1, 1, "x01"), storyJson(2, 1, "x02")});
  EXPECT_EQ(StoryConfig::sharedStoryConfig()->getStoryCount(), 1);
  StoryConfig::destory();
  EXPECT_EQ(StoryConfig::sharedStoryConfig()->getStoryCount(), 2);
}

}  // namespace
