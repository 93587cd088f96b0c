/*
 * Checks a row of page dots in which a separate marker takes the place of the selected dot. The
 * fixture gives one bar its two pictures, scale and gap, and each test then sets a count and a
 * selection and reads the result from the bar's children. Dots are found by their index as tag,
 * and the marker is one more child. The pictures must be set before the count, because a bar
 * without them makes no dots.
 */
#include "framework/widgets/QVTrackBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "support/render/HeadlessGL.h"

namespace {

// A dot of 10 x 10 and a marker of 20 x 12 pictures, drawn at half scale with a gap of 3.
class QVTrackBarTest : public testing::Test {
 protected:
  // Both pictures are written before the bar loads them. No count is set here, so each test
  // chooses its own.
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    ASSERT_TRUE(mibbo::testing::solidImage(10, 10, {255, 255, 255, 255}).saveToFile(dotFile()));
    ASSERT_TRUE(mibbo::testing::solidImage(20, 12, {255, 0, 0, 255}).saveToFile(markerFile()));
    scene_ = engine::Scene::create();
    stage_.run(scene_);
    bar_ = QVTrackBar::create();
    bar_->setPosition({500, 100});
    scene_->addChild(bar_);
    bar_->setSpriteFile(dotFile(), markerFile(), 0.5f, 3);
  }
  // Runs before the members are destroyed, so the caches go while the stage still exists.
  void TearDown() override { engine::Runtime::releaseCaches(); }

  std::string dotFile() const { return folder_.file("dot.png"); }
  std::string markerFile() const { return folder_.file("marker.png"); }
  // Which dots are shown, in order.
  std::vector<bool> shownDots() const {
    std::vector<bool> shown;
    for (int i = 0; i < bar_->getCount(); ++i) shown.push_back(bar_->getChildByTag(i)->isVisible());
    return shown;
  }

  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  QVTrackBar* bar_ = nullptr;
};

TEST_F(QVTrackBarTest, RowIsSizedByTheMarkerAndCentredOnThePosition) {
  bar_->setCount(3);
  // Marker 10 x 6 after scaling: 3 x 10 + 2 gaps of 3.
  EXPECT_EQ(bar_->getContentSize(), (engine::Size{36, 6}));
  // Half of 36 x 6 is taken off the position (500, 100).
  EXPECT_EQ(bar_->boundingBox().origin, (engine::Vec2{482, 97}));
  // Dots advance by marker width plus gap: 2 x (10 + 3) = 26.
  EXPECT_EQ(bar_->getChildByTag(2)->getPosition(), (engine::Vec2{26, 0}));
  EXPECT_FLOAT_EQ(bar_->getChildByTag(2)->getScale(), 0.5f);
  // Three dots and the marker.
  EXPECT_EQ(bar_->getChildrenCount(), 4);
}

TEST_F(QVTrackBarTest, SelectionHidesItsDotAndShowsThePreviousOneAgain) {
  bar_->setCount(3);
  // A new row of three starts with index 1 selected, not 0.
  EXPECT_EQ(bar_->getSelectedIndex(), 1);
  EXPECT_EQ(shownDots(), (std::vector<bool>{true, false, true}));
  bar_->setSelectIndex(0);
  EXPECT_EQ(shownDots(), (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(bar_->getSelectedSprite()->isVisible());
  EXPECT_EQ(bar_->getSelectedSprite()->getPosition(), bar_->getChildByTag(0)->getPosition());
}

TEST_F(QVTrackBarTest, OutOfRangeSelectionsAndCountsChangeNothing) {
  bar_->setCount(5);
  bar_->setSelectIndex(3);
  // 5 is the first index past the end of five dots.
  for (int index : {5, -1, 7}) {
    bar_->setSelectIndex(index);
    EXPECT_EQ(bar_->getSelectedIndex(), 3) << index;
    EXPECT_EQ(shownDots(), (std::vector<bool>{true, true, true, false, true})) << index;
  }
  bar_->setCount(0);
  bar_->setCount(-2);
  EXPECT_EQ(bar_->getCount(), 5);
  EXPECT_EQ(bar_->getChildrenCount(), 6);
}

TEST_F(QVTrackBarTest, SingleDotStaysUnselectedAndNoPictureMeansNoDots) {
  bar_->setCount(1);
  // A row of one has no selection, so its dot is not replaced by the marker.
  EXPECT_EQ(bar_->getSelectedIndex(), -1);
  EXPECT_FALSE(bar_->getSelectedSprite()->isVisible());
  QVTrackBar* bare = QVTrackBar::create();
  bare->setCount(4);
  EXPECT_EQ(bare->getChildrenCount(), 0);
  bare->setSelectIndex(2);
  EXPECT_EQ(bare->getSelectedIndex(), -1);
}

TEST_F(QVTrackBarTest, CloneKeepsPicturesCountAndSelection) {
  bar_->setCount(4);
  bar_->setSelectIndex(3);
  // The copy builds its own children, so its dot 3 must be hidden again for the restored
  // selection.
  auto* copy = dynamic_cast<QVTrackBar*>(bar_->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getCount(), 4);
  EXPECT_EQ(copy->getSelectedIndex(), 3);
  EXPECT_EQ(copy->getContentSize(), bar_->getContentSize());
  EXPECT_FALSE(copy->getChildByTag(3)->isVisible());
  EXPECT_TRUE(copy->getChildByTag(1)->isVisible());
}

}  // namespace
