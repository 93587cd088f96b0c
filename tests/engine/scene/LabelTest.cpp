/*
 * Checks bitmap-font and TrueType labels by drawing a scene and reading pixels back, together with
 * the sizes the labels report. The fixture runs a scene on a render stage; a test that draws adds
 * its label to that scene, and frame() renders once and captures, so a later change to the label
 * shows only in a new capture. The bitmap tests first write their own font page and description to
 * a temporary folder, which makes glyph positions known to the pixel. The TrueType tests need an
 * installed font and skip themselves without it, so they check drawn text by pixel counts and
 * bounds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "support/render/HeadlessGL.h"

namespace {

using namespace engine;
using mibbo::testing::TempFolder;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class LabelTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test draws on a stage that
    // did not start.
    ASSERT_TRUE(stage_.isReady());
    scene_ = Scene::create();
    stage_.run(scene_);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the caches are released while
    // stage_ still exists.
    Runtime::releaseCaches();
  }
  Image frame() {
    stage_.frame();
    return stage_.capture();
  }
  // The screen pixel at a design point (one pixel per unit, y up).
  static Color4B at(const Image& shot, float x, float y) {
    // Image rows count down from the top of a 768-row screen, so y is flipped: design y 110 reads
    // row 657.
    return shot.pixel(static_cast<int>(x), 767 - static_cast<int>(y));
  }
  // Counts exact matches only, so edge pixels blended with the background are left out.
  static int litPixels(const Image& shot, Color4B lit) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) count += shot.pixel(x, y) == lit;
    return count;
  }

  RenderStage stage_;
  Scene* scene_ = nullptr;
};

// A two-glyph font: 'A' is a red 8 x 12 block, 'V' a green one, on a 32 x 16 page.
class LabelBMFontTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    Image page(32, 16);
    // Rows 2 to 13 and columns 1 to 8 are the rectangle that char 65 names in the description
    // below, and columns 11 to 18 that of char 86. Moving a block means changing both places.
    for (int y = 2; y < 14; ++y) {
      for (int x = 1; x < 9; ++x) page.setPixel(x, y, kRed);
      for (int x = 11; x < 19; ++x) page.setPixel(x, y, kGreen);
    }
    ASSERT_TRUE(page.saveToFile(folder_.file("blocks.png")));
    // The temporary stream is closed at the end of this statement, so the description is complete
    // on disk before a test loads it.
    std::ofstream(folder_.file("blocks.fnt"))
        << "info face=\"Blocks\" size=16\ncommon lineHeight=20 base=16\npage id=0 file=\"blocks.png\"\n"
           "char id=65 x=1 y=2 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n"
           "char id=86 x=11 y=2 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
  }
  LabelBMFont* addLabel(const std::string& text) {
    LabelBMFont* label = LabelBMFont::create(text, folder_.file("blocks.fnt"));
    // With the anchor in the corner, (100, 100) is the label's bottom left, and a glyph's screen
    // position is 100 plus its offset in the text.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene_->addChild(label);
    return label;
  }
  TempFolder folder_;
};

TEST_F(LabelBMFontTest, DrawsOneQuadPerGlyphInOneDrawCall) {
  LabelBMFont* label = addLabel("AV A");
  // The width is the sum of the advances, 10 + 10 + 5 + 10, and the height is one lineHeight.
  EXPECT_EQ(label->getContentSize(), Size(35, 20));
  // The line spans y 100 to 120: yoffset 4 puts the glyph tops at 116, and the height of 12 puts
  // their bottoms at 104.
  const Image shot = frame();
  // Glyph boxes on screen: 'A' x 101..109, 'V' x 110..118, 'A' x 126..134; y 104..116.
  EXPECT_EQ(at(shot, 105, 110), kRed);
  EXPECT_EQ(at(shot, 114, 110), kGreen);
  EXPECT_EQ(at(shot, 121, 110), kBlack);  // the space
  EXPECT_EQ(at(shot, 130, 110), kRed);
  EXPECT_EQ(at(shot, 105, 102), kBlack);  // below the glyph, above the line's bottom
  // The space has no area and adds no quad; the other three glyphs share one page and so one draw
  // call.
  EXPECT_EQ(stage_.lastFrameStats().quads, 3);
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
}

TEST_F(LabelBMFontTest, SetStringColourAndOpacityChangeWhatIsDrawn) {
  LabelBMFont* label = addLabel("A");
  label->setString("VV");
  label->setColor({255, 0, 255});
  const Image tinted = frame();
  EXPECT_EQ(at(tinted, 104, 110), kBlack) << "green tinted magenta leaves nothing";
  EXPECT_EQ(label->getContentSize().width, 20);
  label->setString("A");
  // White brings back the glyph's own red, so the black pixel below can come only from the zero
  // opacity. The hidden glyph still counts as laid out.
  label->setColor({255, 255, 255});
  label->setOpacity(0);
  EXPECT_EQ(at(frame(), 105, 110), kBlack);
  EXPECT_EQ(label->glyphCount(), 1u);
}

TEST_F(LabelBMFontTest, WidthWrapsAndAlignmentMovesLines) {
  LabelBMFont* label = addLabel("AV A");
  // "AV" advances exactly 20 and still fits, so the break falls at the space, and two lines of 20
  // make the height 40.
  label->setWidth(20);
  label->setAlignment(TextHAlignment::Right);
  EXPECT_EQ(label->getContentSize(), Size(20, 40));
  const Image shot = frame();
  // Second line "A", 10 wide, right-aligned in 20: x 111..119, y 104..116 on screen; the first
  // line "AV" fills the width: 'A' at x 101..109, 'V' at 110..118, y 124..136.
  EXPECT_EQ(at(shot, 115, 110), kRed);
  // A left-aligned second line would have its 'A' here.
  EXPECT_EQ(at(shot, 105, 110), kBlack);
  EXPECT_EQ(at(shot, 105, 130), kRed);
  EXPECT_EQ(at(shot, 114, 130), kGreen);
}

TEST_F(LabelBMFontTest, UnreadableOrBrokenFontGivesNoLabel) {
  // This file can be read but describes no page, line height or glyph. It must give null just as
  // the missing file does, not an empty label.
  std::ofstream(folder_.file("broken.fnt")) << "info face=\"x\"\nchars count=0\n";
  EXPECT_EQ(LabelBMFont::create("A", folder_.file("missing.fnt")), nullptr);
  EXPECT_EQ(LabelBMFont::create("A", folder_.file("broken.fnt")), nullptr);
}

TEST_F(LabelTest, TTFLabelDrawsTintedTextOfItsSize) {
  if (TTFRasterizer::fontPathFor("Arial").empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
  LabelTTF* label = LabelTTF::create("Mibbo", "Arial", 40);
  ASSERT_NE(label, nullptr);
  label->setPosition(300, 300);
  label->setColor({255, 0, 0});
  scene_->addChild(label);
  const Size size = label->getContentSize();
  EXPECT_GT(size.width, 80);
  EXPECT_GT(size.height, 40);
  const Image shot = frame();
  EXPECT_GT(litPixels(shot, kRed), 200);
  EXPECT_EQ(litPixels(shot, Color4B{255, 255, 255, 255}), 0);
  // Both points lie 2 units outside the reported width of a label centred on x 300, so text
  // spilling past its size at mid-height would show.
  for (float x : {300 - size.width / 2 - 2, 300 + size.width / 2 + 2}) EXPECT_EQ(at(shot, x, 300), kBlack);

  label->setString("Mibbo Mibbo");
  // The factor stays below 2 so that a margin which does not grow with the text would not fail the
  // check.
  EXPECT_GT(label->getContentSize().width, size.width * 1.8f);
  label->setString("");
  EXPECT_EQ(litPixels(frame(), kRed), 0);
}

TEST_F(LabelTest, TTFLabelWithABoxTakesTheBoxSize) {
  if (TTFRasterizer::fontPathFor("Arial").empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
  LabelTTF* label = LabelTTF::create("a long text that wraps", "Arial", 20, Size(120, 100),
                                     TextHAlignment::Center, TextVAlignment::Center);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(120, 100));
  // A height of 0 leaves the height to the text. Staying under 40 at font size 20 means the text
  // now fits on one line.
  label->setDimensions(Size(300, 0));
  EXPECT_EQ(label->getContentSize().width, 300);
  EXPECT_LT(label->getContentSize().height, 40);
}

}  // namespace
