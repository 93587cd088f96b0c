/*
 * Checks that a sprite made from a picture's file name shows a rectangle of a shared page when the
 * tree's index lists that picture, and the picture's own file otherwise. Each test works on a
 * temporary resource tree holding three packed pictures and a loose one. The atlas is never loaded
 * by hand: it answers for whatever resource root is set. Since that root is shared by the whole
 * process, the fixture saves it first and puts it back at the end.
 */
#include "engine/render/PictureAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/render/DrawingTest.h"
#include "support/render/PackedPictures.h"

namespace {

using engine::Color4B;
using engine::PictureAtlas;
using engine::Rect;
using engine::Size;
using engine::Sprite;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// The packed pictures' tree and one picture of its own ("pics/own.png", 6 x 6).
class PictureAtlasTest : public mibbo::testing::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    mibbo::testing::writePackedPictures(folder_);
    std::filesystem::create_directories(folder_.file("pics"));
    writePicture("pics/own.png", mibbo::testing::solidImage(6, 6, kRed));
    // The root is switched after the index, page and loose picture are written, so the first
    // lookup finds a complete tree.
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path().string());
  }
  void TearDown() override {
    // The base class tears down while the temporary root is still set; the saved root returns
    // last.
    DrawingTest::TearDown();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }
  // Sprites share the height 100, so tests vary x alone and sample the drawn pixel at (x, 100).
  Sprite* add(const std::string& file, float x) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition({x, 100});
    scene_->addChild(sprite);
    return sprite;
  }

  std::string previousRoot_;
};

TEST_F(PictureAtlasTest, SpritesOfPackedPicturesShowTheirRectangleOfTheSharedPage) {
  struct Case {
    const char* file;
    Rect rect;      // in the texture
    Size content;   // the picture's own size
    int textureWidth;
  };
  const Case cases[] = {
      {"pics/red.png", {1, 1, 10, 8}, {10, 8}, 32},
      {"pics/blue.png", {17, 1, 12, 12}, {12, 12}, 32},
      {"pics/clear.png", {1, 12, 0, 0}, {4, 4}, 32},  // keeps its size, draws nothing
      {"pics/own.png", {0, 0, 6, 6}, {6, 6}, 6},      // on no page: a texture of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Sprite* sprite = Sprite::create(c.file);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), c.rect);
    EXPECT_EQ(sprite->getContentSize(), c.content);
    // The width tells the two sources apart: 32 is the shared page, 6 is the loose picture's own
    // texture.
    EXPECT_EQ(sprite->getTexture()->pixelsWide(), c.textureWidth);
  }
  EXPECT_EQ(Sprite::create("pics/red.png")->getTexture(), Sprite::create("pics/blue.png")->getTexture());
  // A part of a packed picture is a part of its rectangle on the page.
  EXPECT_EQ(Sprite::create("pics/blue.png", Rect{2, 3, 4, 5})->getTextureRect(), (Rect{19, 4, 4, 5}));
  // A full path under the resource root names the same picture.
  EXPECT_EQ(PictureAtlas::instance().textureFileOf(folder_.file("pics/red.png")), "atlas/page-1.png");
}

TEST_F(PictureAtlasTest, PicturesOfOnePageDrawInOneCallAndShowTheirOwnPixels) {
  add("pics/red.png", 100);
  add("pics/clear.png", 200);
  add("pics/blue.png", 300);
  engine::Image shot = frame();
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(stage_.lastFrameStats().quads, 2);  // the clear picture draws nothing
  EXPECT_EQ(at(shot, 100, 100), kRed);
  EXPECT_EQ(at(shot, 300, 100), kBlue);
  add("pics/own.png", 400);
  frame();
  // The three packed sprites are still in the scene and share one call; the loose picture's
  // texture needs a second.
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 2);
}

TEST_F(PictureAtlasTest, APageThatCannotBeReadLeavesItsPicturesToTheirOwnFiles) {
  // Blue gets a file of its own and red does not, so once the page is gone one picture can fall
  // back and the other cannot.
  writePicture("pics/blue.png", mibbo::testing::solidImage(12, 12, kBlue));
  std::filesystem::remove(folder_.file("atlas/page-1.png"));
  Sprite* sprite = Sprite::create("pics/blue.png");
  ASSERT_NE(sprite->getTexture(), nullptr);
  // The rectangle starts at 0, 0 rather than at blue's place on the page, 17, 1, because the
  // texture is now the picture alone.
  EXPECT_EQ(sprite->getTextureRect(), (Rect{0, 0, 12, 12}));
  EXPECT_EQ(Sprite::create("pics/red.png")->getTexture(), nullptr);  // neither page nor file: empty
}

TEST_F(PictureAtlasTest, ATreeWithoutAnIndexHasEveryPictureOnItsOwnTexture) {
  // Asking for the count here makes the atlas read the fixture's index, so the switch of root
  // below has to replace a loaded index, not fill an empty one.
  EXPECT_EQ(PictureAtlas::instance().pictureCount(), 3u);
  mibbo::testing::TempFolder single;
  std::filesystem::create_directories(single.file("pics"));
  ASSERT_TRUE(mibbo::testing::solidImage(10, 8, kRed).saveToFile(single.file("pics/red.png")));
  engine::FileUtils::getInstance()->setResourceRoot(single.path().string());  // read again
  EXPECT_EQ(PictureAtlas::instance().pictureCount(), 0u);
  // A picture on no page is its own texture file, so the name comes back unchanged.
  EXPECT_EQ(PictureAtlas::instance().textureFileOf("pics/red.png"), "pics/red.png");
  Sprite* sprite = Sprite::create("pics/red.png");
  EXPECT_EQ(sprite->getTextureRect(), (Rect{0, 0, 10, 8}));
  EXPECT_EQ(sprite->getTexture()->pixelsWide(), 10);
}

}  // namespace
