/*
 * Touches a menu holding one picture item and checks when the item is activated, which picture it
 * shows and whether layers behind the menu get the touch. The three pictures are solid red, green
 * and blue for normal, selected and disabled, so a single pixel tells the item's state. The item's
 * callback collects activations in a list, whose size the tests compare after each gesture.
 */
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "support/render/DrawingTest.h"

namespace {

using engine::Color4B;
using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;
using mibbo::testing::solidImage;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class MenuTest : public mibbo::testing::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    item_ = MenuItemImage::create(writePicture("n.png", solidImage(40, 20, kRed)),
                                  writePicture("s.png", solidImage(40, 20, kGreen)),
                                  writePicture("d.png", solidImage(40, 20, kBlue)),
                                  [this](engine::MenuItem* item) { activated_.push_back(item); });
    menu_ = Menu::create({item_});
    scene_->addChild(menu_);
    stage_.settle();
  }
  // The item sits at the menu's origin, the centre of the screen: x 492 .. 532, y 374 .. 394.
  static constexpr Vec2 kOnItem{500, 380};
  // At the same height as kOnItem but 68 units right of the item's edge.
  static constexpr Vec2 kOffItem{600, 380};

  engine::MenuItemImage* item_ = nullptr;
  Menu* menu_ = nullptr;
  std::vector<engine::MenuItem*> activated_;
};

TEST_F(MenuTest, ActivatesOnReleaseInsideOnly) {
  struct Case {
    const char* name;
    Vec2 press, release;
    size_t activations;
  };
  // Both ends of the gesture must be on the item: sliding off cancels it, and sliding on from
  // outside does not start it.
  const Case cases[] = {{"tap on the item", kOnItem, kOnItem, 1},
                        {"slide off before release", kOnItem, kOffItem, 0},
                        {"press beside it", kOffItem, kOnItem, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so earlier activations must not carry over into the count.
    activated_.clear();
    stage_.press(c.press);
    stage_.move(c.release);
    stage_.release(c.release);
    EXPECT_EQ(activated_.size(), c.activations);
    EXPECT_FALSE(item_->isSelected());
  }
}

TEST_F(MenuTest, ShowsTheSelectedAndDisabledPictures) {
  EXPECT_EQ(at(frame(), kOnItem.x, kOnItem.y), kRed);
  stage_.press(kOnItem);
  EXPECT_TRUE(item_->isSelected());
  EXPECT_EQ(at(frame(), kOnItem.x, kOnItem.y), kGreen);
  // This release completes a tap, and it is the one activation counted at the end of the test.
  stage_.release(kOnItem);

  item_->setEnabled(false);
  EXPECT_EQ(at(frame(), kOnItem.x, kOnItem.y), kBlue);
  stage_.tap(kOnItem);
  EXPECT_EQ(activated_.size(), 1u);  // only the first tap
}

TEST_F(MenuTest, SwallowsTouchesBeforeOrdinaryHandlers) {
  struct Behind : engine::Layer {
    bool ccTouchBegan(engine::Touch*) override {
      ++began;
      // Claims without looking at the position, so began counts every touch that gets past the
      // menu.
      return true;
    }
    int began = 0;
  };
  // The struct has no create of its own, so the steps are done by hand: init() sets the layer up,
  // and autorelease() gives the first reference to the pool, leaving the scene to keep the layer.
  auto* behind = new Behind();
  behind->init();
  behind->autorelease();
  behind->setTouchMode(engine::TouchMode::OneByOne);
  behind->setTouchEnabled(true);  // priority 0, after the menu's -128
  scene_->addChild(behind);
  stage_.settle();

  stage_.tap(kOnItem);
  EXPECT_EQ(activated_.size(), 1u);
  EXPECT_EQ(behind->began, 0);
  // A touch that misses the item is not swallowed, even though the menu is asked first.
  stage_.tap(kOffItem);
  EXPECT_EQ(behind->began, 1);

  // Hiding the menu also stops it taking touches, so the same point now reaches the layer behind.
  menu_->setVisible(false);
  stage_.tap(kOnItem);
  EXPECT_EQ(activated_.size(), 1u);
  EXPECT_EQ(behind->began, 2);
}

}  // namespace
