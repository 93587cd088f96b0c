/*
 * Checks how ZFPopupMenu unfolds two rows of items from a main item and folds them back under it.
 * The fixture adds the items first and then assigns their tags to a horizontal and a vertical row,
 * which folds them. Opening and closing, by tap or by call, are followed through item positions
 * after the slide and through the sender tags that reach SenderLog. A main item is needed for
 * opening, and a tag in a row need not have an item.
 */
#include "kit/ZFPopupMenu.h"

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "framework/QVSprite.h"

namespace {

using engine::Vec2;
using kit_testing::SenderLog;
using zf::ZFPopupMenu;

constexpr int kHome = 107;
constexpr int kCamera = 109;
constexpr int kRate = 111;
// Goes into the vertical row without an item ever being added for it.
constexpr int kMissing = 999;

class ZFPopupMenuTest : public kit_testing::KitTest {
 protected:
  // A main item at `at` with home and camera in the horizontal row and rate, a tag without an item
  // and the music switch in the vertical row; every item at half size.
  ZFPopupMenu* makeMenu(Vec2 at) {
    menu_ = ZFPopupMenu::create(&log_, &SenderLog::onClick);
    // The main item gets z 10 and the others 0; folding then stacks the row items at 9, 8 and 7,
    // just below it.
    main_ = add("button/menu.png", zf::ZFToolbar::kMainItemTag, at, 10);
    add("button/home.png", kHome, at, 0);
    add("button/camera.png", kCamera, at, 0);
    add("button/rate.png", kRate, at, 0);
    add("button/music_on.png", zf::ZFToolbar::kMusicItemTag, at, 0);
    const int horizontal[] = {kHome, kCamera};
    const int vertical[] = {kRate, kMissing, zf::ZFToolbar::kMusicItemTag};
    // The rows are set after the items are added because setting them hides the items already
    // there.
    menu_->setHorizontalItemTags(horizontal, 2);
    menu_->setVerticalItemTags(vertical, 3);
    scene_->addChild(menu_);
    return menu_;
  }
  QVSprite* add(const char* file, int tag, Vec2 at, int z) {
    QVSprite* item = menu_->addSpriteMenuItem(file, at.x, at.y, tag, 0.5f, nullptr, nullptr, z, -127);
    EXPECT_NE(item, nullptr) << file;
    return item;
  }
  engine::Node* item(int tag) const { return menu_->getItemByTag(tag); }
  // Distance between neighbours in a row: the main item's size as drawn, scale included, plus a
  // gap of 10. Width counts for the horizontal row, height for the vertical one.
  Vec2 step() const {
    return {main_->boundingBox().size.width + 10, main_->boundingBox().size.height + 10};
  }

  SenderLog log_;
  ZFPopupMenu* menu_ = nullptr;
  QVSprite* main_ = nullptr;
};

TEST_F(ZFPopupMenuTest, RowsOpenTowardsTheMiddleOfTheWindow) {
  struct Case {
    const char* quarter;
    Vec2 main;
    float right;  // +1 the horizontal row opens to the right, -1 to the left
    float up;     // +1 the vertical row opens upwards, -1 downwards
  };
  // The middle is (512, 384). A main item at (100, 700) lies left of it and above it, so its rows
  // run right and down.
  const Case cases[] = {{"upper left", {100, 700}, 1, -1},
                        {"lower right", {900, 100}, -1, 1},
                        {"upper right", {900, 700}, -1, -1},
                        {"lower left", {100, 100}, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarter);
    makeMenu(c.main);
    main_->setScaleX(0.8f);  // a wide main item: each row steps by its own side
    menu_->toggleMenu();
    EXPECT_TRUE(menu_->isOpened());
    stage_.advance(ZFPopupMenu::kSlideSeconds);
    Vec2 s = step();
    // Above 20 the main item must be more than 10 wide, so a picture without a size cannot pass on
    // the gap alone.
    ASSERT_GT(s.x, 20);
    ASSERT_NE(s.x, s.y);  // a row that took the other row's step shows
    EXPECT_EQ(item(kHome)->getPosition(), (Vec2{c.main.x + c.right * s.x, c.main.y}));
    EXPECT_EQ(item(kCamera)->getPosition(), (Vec2{c.main.x + 2 * c.right * s.x, c.main.y}));
    EXPECT_EQ(item(kRate)->getPosition(), (Vec2{c.main.x, c.main.y + c.up * s.y}));
    // The missing tag leaves no gap.
    EXPECT_EQ(item(3102)->getPosition(), (Vec2{c.main.x, c.main.y + 2 * c.up * s.y}));
    EXPECT_TRUE(item(kHome)->isVisible());
    // The next case builds a new menu in the same scene, so this one has to go first.
    menu_->removeFromParent();
  }
}

TEST_F(ZFPopupMenuTest, MainItemClickTogglesTheMenuItsPictureAndReachesTheScene) {
  makeMenu({100, 700});
  EXPECT_FALSE(item(kHome)->isVisible());  // setting the rows folded them
  stage_.tap({100, 700});
  EXPECT_TRUE(menu_->isOpened());
  EXPECT_EQ(main_->getSpriteFileName(), "button/menu_opened.png");
  // Waits out the tap throttle; the second tap would otherwise be ignored.
  stage_.advance(0.6);
  stage_.tap({100, 700});
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(main_->getSpriteFileName(), "button/menu.png");
  stage_.advance(ZFPopupMenu::kSlideSeconds);
  EXPECT_FALSE(item(kHome)->isVisible());
  EXPECT_EQ(item(kCamera)->getPosition(), (Vec2{100, 700}));
  EXPECT_EQ(log_.tags, (std::vector<int>{3101, 3101}));
}

TEST_F(ZFPopupMenuTest, ClosingAClosedMenuDoesNothingUnlessImmediately) {
  makeMenu({100, 700});
  // Puts a folded item where folding would never leave it, so that any folding shows.
  item(kCamera)->setPosition({500, 500});
  item(kCamera)->setVisible(true);
  menu_->closeMenu(true, false);
  EXPECT_TRUE(log_.tags.empty());
  EXPECT_EQ(item(kCamera)->getPosition(), (Vec2{500, 500}));
  EXPECT_TRUE(item(kCamera)->isVisible());

  // The first argument asks for a report to the listener, the second for folding without a slide.
  // The log stays empty because no report was asked for.
  menu_->closeMenu(false, true);  // folds at once, closed or not
  EXPECT_TRUE(log_.tags.empty());
  EXPECT_FALSE(item(kCamera)->isVisible());
  EXPECT_EQ(item(kCamera)->getPosition(), (Vec2{100, 700}));
  EXPECT_EQ(item(kHome)->getZOrder(), 9);  // under the main item, in row order
  EXPECT_EQ(item(kCamera)->getZOrder(), 8);
  EXPECT_EQ(item(3102)->getZOrder(), 7);
}

TEST_F(ZFPopupMenuTest, OpenAndCloseNotifyOnlyWhenTheyChangeTheState) {
  makeMenu({100, 700});
  menu_->openMenu(true);
  EXPECT_TRUE(menu_->isOpened());  // the report is no second toggle
  menu_->openMenu(true);
  EXPECT_EQ(log_.tags, std::vector<int>{3101});
  menu_->closeMenu(true, false);
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(log_.tags, (std::vector<int>{3101, 3101}));
}

TEST_F(ZFPopupMenuTest, WithoutAMainItemNothingOpens) {
  makeMenu({100, 700});
  // No item has this tag, so the menu has nothing to unfold from, and neither call changes the
  // state or reports.
  menu_->setMainItemTag(4242);
  menu_->openMenu(true);
  menu_->toggleMenu();
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_TRUE(log_.tags.empty());
  EXPECT_FALSE(item(kHome)->isVisible());
}

TEST_F(ZFPopupMenuTest, RemovingAnItemOfAnOpenMenuClosesItAndTakesTheItemHalfASecondLater) {
  makeMenu({100, 700});
  // Opened without a report, so the one tag logged below can only come from the close that the
  // removal causes.
  menu_->openMenu(false);
  stage_.advance(ZFPopupMenu::kSlideSeconds);
  // Keeps the item alive after the menu lets go of it, so that its parent can still be read.
  engine::RefPtr<engine::Node> camera(item(kCamera));
  menu_->removeItem(kCamera);
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(log_.tags, std::vector<int>{3101});
  // The row forgets the tag at once, while the item stays a child of the menu until 0.5 s have
  // passed.
  EXPECT_EQ(menu_->getHorizontalItemCount(), 1);
  stage_.advance(0.45);
  EXPECT_EQ(camera->getParent(), menu_);
  EXPECT_EQ(camera->getPosition(), (Vec2{100, 700}));  // folded with the others first
  stage_.advance(0.05);
  EXPECT_EQ(camera->getParent(), nullptr);
  // Opening again lays out what is left.
  menu_->openMenu(false);
  stage_.advance(ZFPopupMenu::kSlideSeconds);
  EXPECT_EQ(item(kHome)->getPosition(), (Vec2{100 + step().x, 700}));
}

TEST_F(ZFPopupMenuTest, RemovingAnItemOfAClosedMenuTakesItAtOnce) {
  makeMenu({100, 700});
  menu_->removeItem(kRate);
  EXPECT_EQ(item(kRate), nullptr);
  // Three tags less one. The count goes by tags, so the one without an item is still included and
  // can be removed like the others.
  EXPECT_EQ(menu_->getVerticalItemCount(), 2);
  EXPECT_TRUE(log_.tags.empty());
  menu_->removeItem(kMissing);  // only a tag
  EXPECT_EQ(menu_->getVerticalItemCount(), 1);
}

TEST_F(ZFPopupMenuTest, ReplacingARowFoldsTheNewItemsAndCountsThem) {
  makeMenu({100, 700});
  // The item is folded and hidden so far; showing it first makes the fold done by the new row
  // visible.
  item(kRate)->setVisible(true);
  const int row[] = {kRate};
  menu_->setHorizontalItemTags(row, 1);
  EXPECT_EQ(menu_->getHorizontalItemCount(), 1);
  EXPECT_FALSE(item(kRate)->isVisible());
  // A null pointer with a count of 0 empties the row.
  menu_->setHorizontalItemTags(nullptr, 0);
  EXPECT_EQ(menu_->getHorizontalItemCount(), 0);
}

}  // namespace
