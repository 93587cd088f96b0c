/*
 * Opens a list of numbered items over a treatment room, taps it like a player and records what it
 * reports. openList connects both callbacks before it opens the list, so chosen and closedWith
 * together tell whether a closing came with a choice. The tests cover lookup by number, choosing,
 * closing without a choice, reopening, and a key prefix that the layout does not have.
 */
#include "tools/parts/ToolItemPopup.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

// The ice bags' list: bag01 ... bag04 and a "close" button.
class ToolItemPopupTest : public TreatStage {
 protected:
  static constexpr const char* kLayout = "game/json/p02_pop.json";

  ToolItemPopup* openList() {
    writeStory({1, 1, 1, 1, 1, 1});
    ToolItemPopup* popup = ToolItemPopup::create(open(), kLayout, "bag", 2);
    popup->setOnChosen([this](int number, QVSprite* item) { chosen.push_back({number, item}); });
    popup->setOnClosed([this](ToolPopup* closing) {
      // The choice has to be read during the callback: once the list has closed, getChosen is back
      // to 0.
      closedWith.push_back(static_cast<ToolItemPopup*>(closing)->getChosen());
    });
    popup->open();
    // Lets the opening finish, so that the first tap meets a list that takes touches.
    stage.advance(0.5);
    return popup;
  }
  void tap(ToolItemPopup* popup, const char* key) {
    stage.tap(world(popup->getLayout()->getSubNodeByKey(key)));
    stage.frame();
  }

  struct Choice {
    int number;
    QVSprite* item;
  };
  std::vector<Choice> chosen;
  std::vector<int> closedWith;
};

TEST_F(ToolItemPopupTest, OffersEveryNumberedItemOfTheLayout) {
  ToolItemPopup* popup = openList();
  ASSERT_EQ(popup->getItems().size(), 4u);
  for (int number = 1; number <= 4; ++number)
    EXPECT_EQ(popup->getItem(number), popup->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("bag", number, 2)));
  // Numbers start at 1, so 0 and 5 are the nearest ones outside the four items.
  EXPECT_EQ(popup->getItem(0), nullptr);
  EXPECT_EQ(popup->getItem(5), nullptr);
}

TEST_F(ToolItemPopupTest, ChoosingAnyItemClosesTheListOnceAndNamesIt) {
  ToolItemPopup* popup = openList();
  // Out of order on one and the same popup, so a choice left over from the round before would show
  // up as a wrong number.
  for (int number : {3, 1, 4, 2}) {
    SCOPED_TRACE(number);
    chosen.clear();
    closedWith.clear();
    std::string key = QVUtils::stringAddInt("bag", number, 2);
    tap(popup, key.c_str());
    tap(popup, key.c_str());  // the closing list takes no second choice
    EXPECT_FALSE(popup->isOpen());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].number, number);
    EXPECT_EQ(chosen[0].item, popup->getItem(number));
    EXPECT_EQ(closedWith, std::vector<int>{number});
    EXPECT_EQ(popup->getChosen(), 0);
    stage.advance(1);
    popup->open();
    stage.advance(0.5);
  }
}

TEST_F(ToolItemPopupTest, TheCloseButtonClosesWithoutAChoiceAndTheListCanBeOfferedAgain) {
  ToolItemPopup* popup = openList();
  tap(popup, ToolPopup::kCloseKey);
  EXPECT_TRUE(chosen.empty());
  // The closing is still reported, with 0 standing for no choice.
  EXPECT_EQ(closedWith, std::vector<int>{0});
  stage.advance(1);
  popup->open();
  stage.advance(0.5);
  tap(popup, "bag03");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].number, 3);
}

TEST_F(ToolItemPopupTest, ALayoutWithoutTheItemsOffersNothing) {
  writeStory({1, 1, 1, 1, 1, 1});
  ToolItemPopup* popup = ToolItemPopup::create(open(), kLayout, "lens", 2);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->getItems().empty());
}

}  // namespace
