/*
 * Exercises shader programs the way the renderer uses them: custom fragment source with uniforms
 * and a second texture, blend equations that change from quad to quad, source that fails to
 * compile, and the shared program cache. The drawing tests place 8-pixel squares side by side
 * along the bottom edge and read one pixel of each from the image endFrame returns. That image
 * counts rows from the top, so row 44 of its 48 is 3 pixels above the bottom, inside the squares.
 */
#include "engine/render/GLProgram.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "support/LogCapture.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::BlendFactor;
using engine::Color4B;
using engine::DrawState;
using engine::GLProgram;
using engine::Quad;
using engine::RefPtr;
using engine::Texture2D;
using mibbo::testing::GLTest;
using mibbo::testing::solidImage;

// The picture's alpha in a tint colour, times a mask sampled on the second texture unit.
constexpr const char* kTintMask = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec3 u_tint;
void main() {
  float a = texture2D(u_texture, v_texCoord).a * texture2D(u_mask, v_texCoord).a;
  gl_FragColor = vec4(u_tint * a, a);
}
)";

// Supplies the tint and mask for a draw state. The mask is held by plain pointer and quads are
// batched, so both the binder and its mask must live until endFrame has drawn them.
class TintBinder : public engine::UniformBinder {
 public:
  TintBinder(float r, float g, float b, const Texture2D* mask) : r_(r), g_(g), b_(b), mask_(mask) {}
  void bindUniforms(GLProgram& program) const override {
    program.setUniformVec3("u_tint", r_, g_, b_);
    // The mask goes to unit 1 because the picture itself occupies the first unit.
    program.setUniformTexture("u_mask", 1, *mask_);
  }

 private:
  float r_, g_, b_;
  const Texture2D* mask_;
};

// Corners run bottom-left, bottom-right, top-left, top-right. The texture's v is 1 at the bottom
// and 0 at the top, which puts the image's first row at the top of the square.
Quad square(float x, float y, float size) {
  Color4B white{255, 255, 255, 255};
  return {{x, y, white, 0, 1}, {x + size, y, white, 1, 1}, {x, y + size, white, 0, 0},
          {x + size, y + size, white, 1, 0}};
}

class GLProgramTest : public GLTest {};

TEST_F(GLProgramTest, CustomFragmentProgramGetsItsUniformsAndSecondTexture) {
  RefPtr<GLProgram> program = GLProgram::createWithFragmentSource(kTintMask);
  ASSERT_TRUE(program);
  RefPtr<Texture2D> picture = Texture2D::createWithImage(solidImage(2, 2, {255, 255, 255, 255}));
  // The shader reads just the mask's alpha, so black with alpha 255 lets the tint through
  // unchanged, while alpha 0 makes a = 0 and the output fully clear.
  RefPtr<Texture2D> fullMask = Texture2D::createWithImage(solidImage(2, 2, {0, 0, 0, 255}));
  RefPtr<Texture2D> noMask = Texture2D::createWithImage(solidImage(2, 2, {0, 0, 0, 0}));
  TintBinder green(0, 1, 0, fullMask.get()), blue(0, 0, 1, fullMask.get()), hidden(1, 0, 0, noMask.get());

  beginFrame();
  renderer().drawQuad(square(0, 0, 8), {picture->name(), {}, program.get(), {}, &green});
  renderer().drawQuad(square(8, 0, 8), {picture->name(), {}, program.get(), {}, &green});
  renderer().drawQuad(square(16, 0, 8), {picture->name(), {}, program.get(), {}, &blue});
  renderer().drawQuad(square(24, 0, 8), {picture->name(), {}, program.get(), {}, &hidden});
  // White here shows that neither the custom program nor its tint carries over to a quad that asks
  // for neither.
  renderer().drawQuad(square(32, 0, 8), {picture->name()});  // the standard program again
  engine::Image shot = endFrame();

  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 4);  // the two green quads share one
  EXPECT_EQ(shot.pixel(4, 44), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(shot.pixel(12, 44), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(shot.pixel(20, 44), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(shot.pixel(28, 44), (Color4B{0, 0, 0, 0}));
  EXPECT_EQ(shot.pixel(36, 44), (Color4B{255, 255, 255, 255}));
}

TEST_F(GLProgramTest, BlendEquationsApplyPerRunAndAddIsRestored) {
  RefPtr<Texture2D> white = Texture2D::createWithImage(solidImage(2, 2, {255, 255, 255, 255}));
  Color4B grey{100, 100, 100, 255};
  // With both factors at One, the equation alone decides how the new colour meets the one already
  // there; the null program selects the standard one.
  auto fill = [&](float x, Color4B color, engine::BlendEquation equation) {
    Quad q = square(x, 0, 8);
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    renderer().drawQuad(q, {white->name(), engine::BlendFunc{BlendFactor::One, BlendFactor::One}, nullptr, equation});
  };
  beginFrame();
  for (float x : {0.0f, 8.0f, 16.0f}) fill(x, {200, 200, 200, 255}, engine::BlendEquation::Add);
  fill(0, grey, engine::BlendEquation::Subtract);         // source - destination: 100 - 200, clamped
  fill(8, grey, engine::BlendEquation::ReverseSubtract);  // destination - source: 200 - 100
  // If the equation of the quad before were still set, this would give 200 - 100 = 100 instead of
  // 255.
  fill(16, grey, engine::BlendEquation::Add);             // 200 + 100, clamped
  engine::Image shot = endFrame();
  EXPECT_EQ(shot.pixel(4, 44).r, 0);
  EXPECT_EQ(shot.pixel(12, 44).r, 100);
  EXPECT_EQ(shot.pixel(20, 44).r, 255);
}

TEST_F(GLProgramTest, BrokenSourceGivesNullAndALogLine) {
  mibbo::testing::LogCapture log;
  // oops is not declared, so compilation fails; the capture has to exist before this call to see
  // the log line.
  GLProgram* broken = GLProgram::createWithFragmentSource("void main() { gl_FragColor = oops; }");
  EXPECT_EQ(broken, nullptr);
  EXPECT_TRUE(log.has(engine::LogId::ShaderCompileFailed, "fragment shader"));
}

TEST_F(GLProgramTest, CacheSharesProgramsByKey) {
  engine::GLProgramCache& cache = engine::GLProgramCache::instance();
  EXPECT_EQ(cache.textureColor(), cache.textureColor());
  EXPECT_NE(cache.textureColor(), cache.color());
  // Looking up an unknown key gives null and does not create a program, so this check has to come
  // before addProgram.
  EXPECT_EQ(cache.programForKey("tint"), nullptr);
  GLProgram* tint = GLProgram::createWithFragmentSource(kTintMask);
  cache.addProgram("tint", tint);
  EXPECT_EQ(cache.programForKey("tint"), tint);
}

}  // namespace
