// Every story of the generated catalogue can be treated: its room opens with six tools built on
// its patient, each resting on its plate with its marks placed.

#include <vector>

#include <gtest/gtest.h>

#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "framework/QVSprite.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/base/ToolRegistry.h"

namespace {

using mibbo::testing::TreatStage;

class StoryCatalogueTest : public TreatStage {};

// The comparison is between whole vectors, so order counts as well as content: toolNumbers() has
// to list the numbers ascending, and registering or dropping a class means changing this list too.
// Gaps such as 7 and 17 are numbers that have no class.
TEST_F(StoryCatalogueTest, TheThirtyTwoToolsHaveTheirClasses) {
  const std::vector<int> expected{1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18,
                                  19, 20, 21, 22, 23, 24, 27, 29, 34, 35, 39, 40, 41, 42, 43, 44};
  EXPECT_EQ(ToolRegistry::toolNumbers(), expected);
}

TEST_F(StoryCatalogueTest, EveryToolNumberTheStoriesNameHasAClass) {
  StoryConfig* stories = StoryConfig::sharedStoryConfig();
  // Without a story the loop would check nothing and still pass, so an empty catalogue has to fail
  // here.
  ASSERT_GT(stories->getStoryCount(), 0);
  for (int story = 1; story <= stories->getStoryCount(); ++story) {
    StoryModel* model = stories->findStoryModel(story);
    ASSERT_NE(model, nullptr) << story;
    for (int plate = 1; plate <= Treat::kPlateCount; ++plate)
      EXPECT_TRUE(ToolRegistry::hasTool(model->getToolByToolId(plate)))
          << "story " << story << " plate " << plate;
  }
}

TEST_F(StoryCatalogueTest, EveryStoryOpensItsRoomWithSixToolsOnTheirPlates) {
  for (int story = 1; story <= StoryConfig::sharedStoryConfig()->getStoryCount(); ++story) {
    SCOPED_TRACE(story);
    game()->setStoryId(story);
    game()->setGameMode(kGameModeCure);
    game()->setJumpType(kJumpToTreat);
    stage.run(Treat::scene());
    // The wait covers the fly-in. The exact position comparison below only holds once each icon
    // has come to rest on its plate.
    stage.advance(kEntrySeconds);
    Treat* room = runningAs<Treat>();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->getModel(), nullptr);
    EXPECT_EQ(room->getTools().size(), 6u);
    for (int plate = 1; plate <= Treat::kPlateCount; ++plate) {
      PBase* tool = room->getToolOnPlate(plate);
      EXPECT_NE(tool, nullptr) << "plate " << plate;
      // EXPECT_NE lets the test go on after a missing tool, so the null is skipped here and the
      // remaining plates still get checked.
      if (!tool) continue;
      EXPECT_FALSE(tool->getIsCompleted()) << "plate " << plate;
      EXPECT_TRUE(tool->getIcon()->isVisible()) << "plate " << plate;
      EXPECT_EQ(tool->getIcon()->getPosition(), room->getPlate(plate)->getPosition()) << "plate " << plate;
    }
  }
}

}  // namespace
