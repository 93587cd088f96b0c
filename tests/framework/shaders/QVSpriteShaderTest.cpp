/*
 * Draws sprites with the blending shaders off screen and compares a pixel of the frame with a
 * colour worked out by hand. The usual path is solid for the textures, a create call, the mask or
 * tint settings, then drawn and near. Since the pictures have one colour throughout, the centre
 * pixel stands for the whole sprite. The last test leaves drawn aside, because it needs a second
 * sprite in the same frame to show that a blend equation does not leak.
 */
#include "framework/shaders/QVSpriteShader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "framework/shaders/QVSpriteBlendEquation.h"
#include "framework/shaders/QVSpriteShaderColor.h"
#include "framework/shaders/QVSpriteShaderColorHSL.h"
#include "framework/shaders/QVSpriteShaderHue.h"
#include "framework/shaders/QVSpriteShaderLuminosity.h"
#include "framework/shaders/QVSpriteShaderMultiply.h"
#include "framework/shaders/QVSpriteShaderOverlay.h"
#include "framework/shaders/QVSpriteShaderSaturation.h"
#include "framework/shaders/QVSpriteShaderScreen.h"
#include "support/render/DrawingTest.h"

namespace {

using engine::BlendFactor;
using engine::Color3B;
using engine::Color4B;
using engine::RefPtr;
using engine::Texture2D;

constexpr int kTolerance = 3;  // 8-bit rounding of the GPU's float arithmetic

::testing::AssertionResult near(Color4B actual, Color4B expected) {
  // Works on int, so a difference can go below zero before abs. A channel that is 3 off passes,
  // one that is 4 off fails.
  auto off = [](int a, int b) { return std::abs(a - b) > kTolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    // The casts make the channels print as numbers; 8-bit values would be streamed as characters.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

class QVSpriteShaderTest : public mibbo::testing::DrawingTest {
 protected:
  // The fixture keeps a reference to each texture, so the returned plain pointer stays valid until
  // the test ends.
  Texture2D* solid(Color4B color) {
    textures_.emplace_back(Texture2D::createWithImage(mibbo::testing::solidImage(16, 16, color)));
    return textures_.back().get();
  }
  // The pixel at the centre of the sprite, drawn alone on black.
  Color4B drawn(engine::Sprite* sprite) {
    // The 16 x 16 sprite is centred on the point that is sampled, which keeps its edges 8 pixels
    // away.
    sprite->setPosition({100, 100});
    scene_->addChild(sprite);
    Color4B pixel = at(frame(), 100, 100);
    // Leaves the scene empty for the next case. Rendering a frame drains the autorelease pool, so
    // the scene may have held the last reference; callers do not use the sprite again.
    sprite->removeFromParent();
    return pixel;
  }

  // Destroyed before the base class part of the fixture, as members of a derived class are.
  std::vector<RefPtr<Texture2D>> textures_;
};

// The create functions return different classes; std::function turns their results into the common
// QVSpriteShader pointer, so one table can hold them.
struct MaskCase {
  const char* name;
  std::function<QVSpriteShader*(Texture2D*)> create;
  Color4B picture;
  Color4B mask;
  Color4B expected;
};

// Opaque pictures over black: the pixel is the blended colour itself.
TEST_F(QVSpriteShaderTest, MaskModesBlendPictureWithMask) {
  // With picture p and mask m as fractions, overlay gives 2pm for a dark p and 1 - 2(1 - p)(1 - m)
  // for a light one: 64 with 128 stays 64, 192 with 0 becomes 129. The multiply class gives 1 - (1
  // - p)(1 - m), so 128 with 128 becomes 192, and the screen class gives pm, so 128 with 128
  // becomes 64. The other four work in hue, saturation and lightness: luminosity puts the mask's
  // lightness of a quarter on pure red, giving (128,0,0).
  const MaskCase cases[] = {
      {"overlay dark", QVSpriteShaderOverlay::create, {64, 64, 64, 255}, {128, 255, 0, 255},
       {64, 128, 0, 255}},
      {"overlay light", QVSpriteShaderOverlay::create, {192, 192, 192, 255}, {128, 0, 255, 255},
       {192, 129, 255, 255}},
      {"multiply", QVSpriteShaderMultiply::create, {128, 0, 255, 255}, {128, 128, 0, 255},
       {192, 128, 255, 255}},
      {"screen", QVSpriteShaderScreen::create, {255, 128, 64, 255}, {128, 128, 255, 255},
       {128, 64, 64, 255}},
      {"color", QVSpriteShaderColor::create, {128, 128, 128, 255}, {255, 0, 0, 255},
       {255, 0, 0, 255}},
      {"luminosity", QVSpriteShaderLuminosity::create, {255, 0, 0, 255}, {64, 64, 64, 255},
       {128, 0, 0, 255}},
      {"saturation", QVSpriteShaderSaturation::create, {255, 0, 0, 255}, {128, 128, 128, 255},
       {128, 128, 128, 255}},
      {"hue", QVSpriteShaderHue::create, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}},
      {"hue keeps plain where the mask is clear", QVSpriteShaderHue::create, {255, 0, 0, 255},
       {0, 0, 0, 0}, {255, 0, 0, 255}},
  };
  for (const MaskCase& c : cases) {
    QVSpriteShader* sprite = c.create(solid(c.picture));
    ASSERT_NE(sprite, nullptr) << c.name;
    sprite->setMaskTexture(solid(c.mask));
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    EXPECT_TRUE(near(drawn(sprite), c.expected)) << c.name;
  }
}

TEST_F(QVSpriteShaderTest, ScreenMultipliesAlphaToo) {
  // White times the mask leaves blue at alpha 1 x 128/255, which over black shows as 128.
  QVSpriteShaderScreen* sprite = QVSpriteShaderScreen::create(solid({255, 255, 255, 255}));
  sprite->setMaskTexture(solid({0, 0, 255, 128}));  // half-transparent blue
  EXPECT_TRUE(near(drawn(sprite), {0, 0, 128, 255}));  // over opaque black
}

TEST_F(QVSpriteShaderTest, HslModesTreatSemiTransparentPicturesInStraightColour) {
  // A half-transparent red picture keeps its alpha; the colour blends unpremultiplied.
  QVSpriteShaderHue* sprite = QVSpriteShaderHue::create(solid({255, 0, 0, 128}));
  // The hue turns from red to pure green, and the alpha of 128 then brings 255 down to 128 over
  // black.
  sprite->setMaskTexture(solid({0, 255, 0, 255}));
  EXPECT_TRUE(near(drawn(sprite), {0, 128, 0, 255}));  // over opaque black
}

// One picture and tint with the two scales; a scale of 1 leaves that component as the product of
// picture and tint.
struct TintCase {
  Color4B picture;
  Color3B tint;
  float saturationScale;
  float luminosityScale;
  Color4B expected;
};

// The hue comes from the tint, while saturation and lightness are each picture times tint times
// scale. A red tint has lightness 0.5, which is why the unscaled rows come out half as light.
TEST_F(QVSpriteShaderTest, ColorHslTintsByHueAndScalesSaturationAndLightness) {
  // For the row with a saturation scale of 0.5, lightness is 0.5 x 0.5 = 0.25 and saturation 0.5.
  // The channels then spread 0.125 either way, to 0.375 and 0.125, which is 96 and 32. A white
  // tint has saturation 0, so the product is grey whatever the picture.
  const TintCase cases[] = {
      {{128, 128, 128, 255}, {255, 0, 0}, 1, 1, {64, 64, 64, 255}},  // grey stays grey, half as light
      {{255, 255, 255, 255}, {255, 0, 0}, 1, 1, {128, 128, 128, 255}},
      {{255, 0, 0, 255}, {255, 0, 0}, 1, 1, {128, 0, 0, 255}},  // saturated: pure red, half as light
      {{0, 255, 0, 255}, {255, 0, 0}, 1, 1, {128, 0, 0, 255}},
      {{0, 0, 255, 255}, {0, 255, 0}, 1, 1, {0, 128, 0, 255}},
      {{0, 0, 255, 255}, {255, 0, 0}, 0.5f, 1, {96, 32, 32, 255}},  // saturation scaled to a half
      {{0, 0, 255, 255}, {255, 0, 0}, 1, 2, {255, 0, 0, 255}},      // lightness back to a half
      {{255, 0, 0, 255}, {255, 255, 255}, 1, 1, {128, 128, 128, 255}},  // white tint: no saturation
  };
  for (const TintCase& c : cases) {
    QVSpriteShaderColorHSL* sprite = QVSpriteShaderColorHSL::create(solid(c.picture));
    ASSERT_NE(sprite, nullptr);
    sprite->setMaskColor(c.tint);
    sprite->setSaturationScale(c.saturationScale);
    sprite->setLuminosityScale(c.luminosityScale);
    EXPECT_TRUE(near(drawn(sprite), c.expected))
        << "picture " << int(c.picture.r) << "," << int(c.picture.g) << "," << int(c.picture.b);
  }
}

// Compares programs and draws nothing: two sprites of one class agree although their textures
// differ, and another class has its own program.
TEST_F(QVSpriteShaderTest, ShaderSpritesOfOneClassShareOneProgram) {
  QVSpriteShaderHue* first = QVSpriteShaderHue::create(solid({255, 0, 0, 255}));
  QVSpriteShaderHue* second = QVSpriteShaderHue::create(solid({0, 255, 0, 255}));
  QVSpriteShaderColor* other = QVSpriteShaderColor::create(solid({0, 255, 0, 255}));
  EXPECT_EQ(first->getShaderProgram(), second->getShaderProgram());
  EXPECT_NE(first->getShaderProgram(), other->getShaderProgram());
}

// Both families over a background of 60 with the additive blend function {1, 1}: a source of 100
// gives 160 added, 40 subtracted and 0 reverse-subtracted; the plain sprite drawn next to it (in the
// same frame) is added again.
TEST_F(QVSpriteShaderTest, BlendEquationsApplyToTheSpriteAlone) {
  std::string file = writePicture("grey.png", mibbo::testing::solidImage(16, 16, {100, 100, 100, 255}));
  // Order -1 puts the background under the sprites, so it is the destination they blend with.
  scene_->addChild(engine::LayerColor::create({60, 60, 60, 255}, 400, 400), -1);
  engine::Sprite* neighbour = engine::Sprite::create(file);
  neighbour->setBlendFunc({BlendFactor::One, BlendFactor::One});
  neighbour->setPosition({200, 100});
  // Order 1 draws the neighbour after the tested sprite, so an equation left switched on would
  // change its colour.
  scene_->addChild(neighbour, 1);
  struct Case {
    int equation;  // 0 add, 1 subtract, 2 reverse subtract
    std::uint8_t expected;
  };
  // Subtract is source minus destination, 100 - 60 = 40. The reverse is 60 - 100, which is below
  // zero and clamps to 0.
  const Case cases[] = {{0, 160}, {1, 40}, {2, 0}};
  for (const Case& c : cases) {
    QVSpriteBlendEquation* plain = QVSpriteBlendEquation::create(file);
    ASSERT_NE(plain, nullptr);
    plain->setBlendFunc({BlendFactor::One, BlendFactor::One});
    if (c.equation == 0) plain->setGL_FUNC_ADD();
    if (c.equation == 1) plain->setGL_FUNC_SUBTRACT();
    if (c.equation == 2) plain->setGL_FUNC_REVERSE_SUBTRACT();
    // Gives the shader family the same source colour of 100 as the picture file, so one expected
    // value serves both.
    QVSpriteShaderMultiply* shader = QVSpriteShaderMultiply::create(solid({100, 100, 100, 255}));
    shader->setMaskTexture(solid({0, 0, 0, 255}));  // 1 - (1 - t) = t: the picture itself
    shader->setBlendFunc({BlendFactor::One, BlendFactor::One});
    if (c.equation == 0) shader->setGL_FUNC_ADD();
    if (c.equation == 1) shader->setGL_FUNC_SUBTRACT();
    if (c.equation == 2) shader->setGL_FUNC_REVERSE_SUBTRACT();
    EXPECT_EQ(shader->getBlendEquation2(), c.equation);
    // Held: a frame drains the autorelease pool.
    for (RefPtr<engine::Sprite> sprite : {RefPtr<engine::Sprite>(plain), RefPtr<engine::Sprite>(shader)}) {
      sprite->setPosition({100, 100});
      scene_->addChild(sprite.get());
      engine::Image shot = frame();
      sprite->removeFromParent();
      Color4B pixel = at(shot, 100, 100);
      // Alpha is set to 255 on both sides, so this compares the colour channels alone.
      EXPECT_TRUE(near({pixel.r, pixel.g, pixel.b, 255}, {c.expected, c.expected, c.expected, 255}))
          << c.equation;
      EXPECT_TRUE(near(at(shot, 200, 100), {160, 160, 160, 255}));
    }
  }
}

}  // namespace
