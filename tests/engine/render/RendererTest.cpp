#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/render/HeadlessGL.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawState;
using engine::Quad;
using engine::Rect;
using mibbo::testing::GLTest;
using mibbo::testing::solidImage;

// The v coordinate runs against y, 0 at the top edge, so pictures appear upright.
Quad quadAt(const Rect& r, Color4B color) {
  Quad q;
  q.bl = {r.minX(), r.minY(), color, 0, 1};
  q.br = {r.maxX(), r.minY(), color, 1, 1};
  q.tl = {r.minX(), r.maxY(), color, 0, 0};
  q.tr = {r.maxX(), r.maxY(), color, 1, 0};
  return q;
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

class RendererTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    // Both textures are plain white, so quads keep their own colour and switching between them
    // changes nothing but the texture name.
    white_ = engine::Texture2D::createWithImage(solidImage(2, 2, {255, 255, 255, 255}));
    other_ = engine::Texture2D::createWithImage(solidImage(2, 2, {255, 255, 255, 255}));
  }
  void fill(const Rect& r, Color4B color, BlendFunc blend = BlendFunc::premultiplied()) {
    renderer().drawQuad(quadAt(r, color), {white_->name(), blend});
  }
  engine::RefPtr<engine::Texture2D> white_, other_;
};

TEST_F(RendererTest, ConsecutiveQuadsOfOneStateShareADrawCall) {
  struct Case {
    const char* name;
    int quads;
    int runLength;  // quads per texture before switching
    int expectedCalls;
  };
  const Case cases[] = {{"one texture", 100, 100, 1},
                        {"alternating every quad", 100, 1, 100},
                        {"alternating every 16", 96, 16, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beginFrame();
    for (int i = 0; i < c.quads; ++i) {
      engine::GpuHandle texture = (i / c.runLength) % 2 ? other_->name() : white_->name();
      renderer().drawQuad(quadAt({0, 0, 4, 4}, kRed), {texture});
    }
    endFrame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, c.expectedCalls);
    EXPECT_EQ(renderer().lastFrameStats().quads, c.quads);
  }
}

TEST_F(RendererTest, BlendAndProgramChangesSplitRuns) {
  beginFrame();
  fill({0, 0, 4, 4}, kRed);
  fill({0, 0, 4, 4}, kRed, BlendFunc::additive());
  fill({0, 0, 4, 4}, kRed, BlendFunc::additive());
  renderer().drawQuad(quadAt({0, 0, 4, 4}, kRed), {0});  // untextured: the colour program
  fill({0, 0, 4, 4}, kRed);
  endFrame();
  // The runs are premultiplied, additive twice, untextured, premultiplied. The last quad has the
  // state of the first, but joining them would change the drawing order.
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 4);
}

// A run of one state is one draw call however long it is: past the array's first size (it grows)
// and past what 16-bit indices could reach. A mesh of the same state joins the run, and every
// quad still lands: the last one of the run, and quads after the mesh.
TEST_F(RendererTest, LongRunsAndMeshesOfOneStateShareADrawCall) {
  struct Case {
    const char* name;
    int quads;
  };
  const Case cases[] = {{"a few", 3}, {"past the first array", 20000}, {"past 16-bit indices", 70000}};
  const Quad square = quadAt({20, 20, 4, 4}, kRed);
  const engine::Vertex corners[] = {square.bl, square.br, square.tl};  // its lower-left half
  const std::uint16_t triangle[] = {0, 1, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beginFrame();
    for (int i = 0; i + 1 < c.quads; ++i) fill({0, 0, 1, 1}, kRed);
    fill({40, 30, 2, 2}, kRed);  // the last quad of the run
    renderer().drawTriangles(corners, 3, triangle, 3, {white_->name()});
    fill({50, 10, 2, 2}, kRed);
    engine::Image shot = endFrame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer().lastFrameStats().quads, c.quads + 1);
    EXPECT_EQ(renderer().lastFrameStats().triangles, 2 * (c.quads + 1) + 1);
    EXPECT_EQ(shot.pixel(40, 47 - 30), kRed);
    EXPECT_EQ(shot.pixel(20, 47 - 20), kRed);  // the mesh's corner
    EXPECT_EQ(shot.pixel(23, 47 - 23), kClear);  // beyond its diagonal
    EXPECT_EQ(shot.pixel(50, 47 - 10), kRed);
    EXPECT_EQ(shot.pixel(30, 47 - 30), kClear);
  }
}

TEST_F(RendererTest, QuadLandsWhereTheViewPutsIt) {
  // Design 32 x 24 shown at twice the size; the viewport starts 8 pixels left of the screen,
  // as the no-border policy crops a wider design area.
  beginFrame({32, 24}, {-8, 0, 64, 48});
  fill({10, 5, 2, 3}, kRed);
  engine::Image shot = endFrame();
  // x: 10 * 2 - 8 = 12 .. 16; y: 5 * 2 = 10 .. 16 from the bottom, rows 32 .. 37 from the top.
  EXPECT_EQ(shot.pixel(12, 37), kRed);
  EXPECT_EQ(shot.pixel(15, 32), kRed);
  // Each of these lies one pixel beyond an edge: left, right, above and below. Start edges are
  // inclusive and end edges exclusive, so x = 16 is already clear.
  EXPECT_EQ(shot.pixel(11, 35), kClear);
  EXPECT_EQ(shot.pixel(16, 35), kClear);
  EXPECT_EQ(shot.pixel(13, 31), kClear);
  EXPECT_EQ(shot.pixel(13, 38), kClear);
}

TEST_F(RendererTest, ReadBackRowsAreTopDown) {
  beginFrame();
  // The world is 64 x 48 here, so y 40 .. 48 is its top strip and must come out as rows 0 .. 7.
  // The GL delivers the bottom row first, so reading back has to turn the rows over.
  fill({0, 40, 64, 8}, kRed);  // the top of the world
  engine::Image shot = endFrame();
  EXPECT_EQ(shot.pixel(5, 0), kRed);
  EXPECT_EQ(shot.pixel(5, 7), kRed);
  EXPECT_EQ(shot.pixel(5, 8), kClear);
  EXPECT_EQ(shot.pixel(5, 47), kClear);
}

TEST_F(RendererTest, ScissorClipsInDesignUnitsAndNestedRectsIntersect) {
  beginFrame({32, 24}, {0, 0, 64, 48});  // two pixels per design unit
  renderer().pushScissor({2, 2, 10, 10});    // pixels 4 .. 24
  renderer().pushScissor({8, 0, 20, 20});    // pixels 16 .. 56, intersected: 16 .. 24
  // Covers the whole view, so any clear pixel below is the work of the scissors. In y the first
  // rectangle alone decides: 4 .. 24 lies within the second one's 0 .. 40.
  fill({0, 0, 32, 24}, kRed);
  renderer().popScissor();
  renderer().popScissor();
  fill({0, 23, 1, 1}, kRed);  // outside both rectangles, drawn once they are popped
  engine::Image shot = endFrame();
  EXPECT_EQ(shot.pixel(16, 47 - 4), kRed);
  EXPECT_EQ(shot.pixel(23, 47 - 23), kRed);
  EXPECT_EQ(shot.pixel(15, 47 - 10), kClear);
  EXPECT_EQ(shot.pixel(24, 47 - 10), kClear);
  EXPECT_EQ(shot.pixel(20, 47 - 3), kClear);
  EXPECT_EQ(shot.pixel(20, 47 - 24), kClear);
  // The unit square at y = 23 covers pixels 46 .. 48 from the bottom, which includes row 0.
  EXPECT_EQ(shot.pixel(0, 0), kRed);
}

TEST_F(RendererTest, ScissorFollowsACroppedViewport) {
  beginFrame({32, 24}, {-8, -4, 64, 48});  // scale 2, origin moved 8 left and 4 down
  renderer().pushScissor({10, 10, 4, 4});   // pixels x 12 .. 20, y 16 .. 24 from the bottom
  // The origin is part of the conversion: x is 10 * 2 - 8 = 12 and y is 10 * 2 - 4 = 16, still
  // measured from the bottom. Scaling alone would give 20 and 20.
  EXPECT_EQ(renderer().worldToPixels({10, 10, 4, 4}), (Rect{12, 16, 8, 8}));
  fill({0, 0, 32, 24}, kRed);
  renderer().popScissor();
  engine::Image shot = endFrame();
  EXPECT_EQ(shot.pixel(12, 47 - 16), kRed);
  EXPECT_EQ(shot.pixel(19, 47 - 23), kRed);
  EXPECT_EQ(shot.pixel(11, 47 - 20), kClear);
  EXPECT_EQ(shot.pixel(20, 47 - 20), kClear);
  EXPECT_EQ(shot.pixel(15, 47 - 15), kClear);
  EXPECT_EQ(shot.pixel(15, 47 - 24), kClear);
}

TEST_F(RendererTest, EraseBlendClearsExactlyWhatTheBrushCovers) {
  beginFrame();
  fill({0, 0, 64, 48}, kRed);
  fill({10, 10, 8, 8}, {255, 255, 255, 255}, BlendFunc::erase());
  fill({30, 10, 8, 8}, {128, 128, 128, 128}, BlendFunc::erase());  // half-transparent brush
  engine::Image shot = endFrame();
  // A fully opaque brush leaves transparent black, so its own white is not added to the picture.
  EXPECT_EQ(shot.pixel(10, 47 - 10), kClear);
  EXPECT_EQ(shot.pixel(17, 47 - 17), kClear);
  EXPECT_EQ(shot.pixel(9, 47 - 10), kRed);
  EXPECT_EQ(shot.pixel(18, 47 - 17), kRed);
  Color4B half = shot.pixel(33, 47 - 13);
  // What remains is 255 * (1 - 128 / 255) = 127, in the colour and the alpha alike, which keeps
  // the pixel premultiplied.
  EXPECT_NEAR(half.r, 127, 1);
  EXPECT_NEAR(half.a, 127, 1);
}

TEST_F(RendererTest, TargetsNestAndRestoreTheScreen) {
  engine::RefPtr<engine::FrameBuffer> offscreen = engine::FrameBuffer::create(8, 8);
  beginFrame({32, 24}, {0, 0, 64, 48});
  // On the screen this would leave only 2 x 2 pixels. It stays pushed while the target is in use,
  // to show that it does not clip there.
  renderer().pushScissor({0, 0, 1, 1});
  renderer().pushTarget(offscreen->handle(), 8, 8);
  renderer().clear({0, 0, 0, 0});
  fill({0, 0, 4, 8}, kRed);  // one unit per pixel in the target; the screen's scissor is off
  // Pops in the reverse order of the pushes: first back to the screen, then its scissor off, so
  // the next fill reaches the whole view.
  renderer().popTarget();
  renderer().popScissor();
  fill({0, 0, 32, 24}, kRed);
  engine::Image screen = endFrame();
  engine::Image inside = offscreen->readPixels();
  // Four units fill columns 0 .. 3 of the target. With the screen's scale of 2, the red would have
  // reached column 4 as well.
  EXPECT_EQ(inside.pixel(3, 0), kRed);
  EXPECT_EQ(inside.pixel(4, 0), kClear);
  EXPECT_EQ(screen.pixel(63, 0), kRed);  // the screen's two-pixel scale is back
}

}  // namespace
