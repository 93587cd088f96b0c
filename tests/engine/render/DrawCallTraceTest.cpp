/*
 * Checks the text the draw call trace writes for a frame: what ended the call before, which
 * texture is drawn, and how many vertices went out. The fixture turns the trace on before each
 * test and makes one texture with a cache key and one without. Tests hand their draws to
 * listedFrame as a callback, which asks for the listing, runs a whole frame around the draws and
 * returns the lines.
 */
#include "engine/render/DrawCallTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::BlendFunc;
using engine::DrawCallTrace;
using engine::Quad;
using mibbo::testing::GLTest;
using mibbo::testing::solidImage;

Quad square() {
  Quad q;
  q.bl = {0, 0, {255, 255, 255, 255}, 0, 1};
  q.br = {4, 0, {255, 255, 255, 255}, 1, 1};
  q.tl = {0, 4, {255, 255, 255, 255}, 0, 0};
  q.tr = {4, 4, {255, 255, 255, 255}, 1, 0};
  return q;
}

class DrawCallTraceTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    DrawCallTrace::start();
    // page_ enters the texture cache under a key, so the listing can name it; loose_ has no key
    // and is listed by its size, "picture 3 x 2".
    page_ = engine::TextureCache::instance().addUIImage(solidImage(2, 2, {255, 255, 255, 255}), "atlas/hall-1.png");
    loose_ = engine::Texture2D::createWithImage(solidImage(3, 2, {255, 255, 255, 255}));
  }
  void TearDown() override {
    // The cache is shared between tests, so the page is taken out before the next SetUp adds the
    // same key again.
    engine::TextureCache::instance().removeTexture(page_.get());
    DrawCallTrace::stop();
    GLTest::TearDown();
  }
  std::vector<std::string> listedFrame(const std::function<void()>& draw) {
    // The request covers just the next frame, so it must come before beginFrame; the lines are
    // read after endFrame, once the last draw call has gone out.
    DrawCallTrace::active()->listNextFrame();
    beginFrame();
    draw();
    endFrame();
    return DrawCallTrace::active()->lastListing();
  }
  void drawWith(engine::GpuHandle texture, BlendFunc blend = BlendFunc::premultiplied()) {
    renderer().drawQuad(square(), {texture, blend});
  }

  engine::RefPtr<engine::Texture2D> page_, loose_;
};

// Each draw call is listed with what ended the one before: a texture change (with both names), a
// blend or program change, or a flush the renderer had to make for a clip or a render target.
TEST_F(DrawCallTraceTest, ListsWhatBeganEachDrawCall) {
  std::vector<std::string> lines = listedFrame([&] {
    // Seven draws give six lines, because the first two share texture, blend and program.
    drawWith(page_->name());
    drawWith(page_->name());
    drawWith(loose_->name());
    drawWith(loose_->name(), BlendFunc::additive());
    // Handle 0 changes texture, program and blend together; the line is expected to mention the
    // program.
    drawWith(0);
    renderer().pushScissor({0, 0, 10, 10});
    drawWith(0);
    renderer().popScissor();
    drawWith(0);
  });
  ASSERT_EQ(lines.size(), 6u);
  const char* expected[][2] = {{"after a clear", "atlas/hall-1.png"},
                               {"texture change from atlas/hall-1.png", "picture 3 x 2"},
                               {"blend", "picture 3 x 2"},
                               {"program", "no texture (colour)"},
                               {"clip begins", "no texture (colour)"},
                               {"clip ends", "no texture (colour)"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(expected[i][0]), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(expected[i][1]), std::string::npos) << lines[i];
  }
  // Each quad is two triangles of three vertices, so two quads make 12.
  EXPECT_NE(lines[0].find("12 vertices"), std::string::npos) << "the two quads of the page share the first";
}

TEST_F(DrawCallTraceTest, OnlyTheFrameAskedForIsListedAndLabelsShowTheirPage) {
  engine::RefPtr<engine::LabelTTF> label = engine::LabelTTF::create("Vinnie", "Arial", 20);
  ASSERT_TRUE(label && label->getTexture());
  std::vector<std::string> lines = listedFrame([&] { drawWith(label->getTexture()->name()); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("label page"), std::string::npos) << lines[0];

  // This frame would give two lines if it were listed, so a size of 1 shows that the earlier
  // listing was kept.
  beginFrame();
  drawWith(page_->name());
  drawWith(loose_->name());
  endFrame();
  EXPECT_EQ(DrawCallTrace::active()->lastListing().size(), 1u) << "a frame not asked for is not listed";
}

}  // namespace
