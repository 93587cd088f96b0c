#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/render/DrawingTest.h"
#include "support/render/PackedPictures.h"

namespace {

using engine::Color4B;
using mibbo::testing::DrawingTest;

constexpr Color4B kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

// A page of 8 x 4 pixels: green on the left half, red on the right. "pics/dot.png" is a 10 x 8
// picture that shows a 4 x 4 green square with its top-left corner at (2, 1); it is packed trimmed
// to the square, at the page's top-left, so the red half is a neighbour it must never show.
constexpr const char* kFrames = R"(
    <key>pics/dot.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
      <key>offset</key><string>{-1,1}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{10,8}</string></dict>)";

class TrimmedPictureTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    engine::Image page(8, 4, {}, false);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) page.setPixel(x, y, x < 4 ? kGreen : kRed);
    mibbo::testing::writeSharedPage(folder_, page, kFrames);
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path().string());
  }
  void TearDown() override {
    DrawingTest::TearDown();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }
  // Shows the node with its bottom-left at the screen's and returns the picture's 10 x 8 pixels as
  // drawn, row 0 at the top: 'g' green, '.' black, 'r' red, '?' anything else.
  std::string drawn(engine::Node* node) {
    node->setAnchorPoint({0, 0});
    scene_->addChild(node);
    engine::Image shot = frame();
    std::string rows;
    for (int y = 7; y >= 0; --y) {
      for (int x = 0; x < 10; ++x) {
        Color4B c = at(shot, x + 0.5f, y + 0.5f);
        rows += c == kGreen ? 'g' : c == kBlack ? '.' : c == kRed ? 'r' : '?';
      }
      rows += '\n';
    }
    return rows;
  }
  std::string previousRoot_;
};

TEST_F(TrimmedPictureTest, SpriteKeepsTheWholePicturesSizeAndDrawsTheSquareInItsPlace) {
  engine::Sprite* sprite = engine::Sprite::create("pics/dot.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), (engine::Size{10, 8}));
  EXPECT_EQ(drawn(sprite),
            "..........\n"
            "..gggg....\n"
            "..gggg....\n"
            "..gggg....\n"
            "..gggg....\n"
            "..........\n"
            "..........\n"
            "..........\n");
}

TEST_F(TrimmedPictureTest, PartOfThePictureIsNamedInTheWholePicturesPixels) {
  engine::Sprite* part = engine::Sprite::create("pics/dot.png", engine::Rect{4, 1, 2, 2});
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(drawn(part).substr(11 * 6), std::string("gg........\n") + "gg........\n");  // 2 x 2 at the bottom
}

// A bar grows over the whole picture: half of it ends in the middle of the picture, not of its
// trimmed square.
TEST_F(TrimmedPictureTest, BarProgressSpansTheWholePicture) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("pics/dot.png"));
  ASSERT_NE(bar, nullptr);
  bar->setType(engine::ProgressTimerType::Bar);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  EXPECT_EQ(drawn(bar).substr(11, 11), "..ggg.....\n");
}

}  // namespace
