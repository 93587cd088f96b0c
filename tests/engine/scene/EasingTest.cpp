/*
 * Compares the easing functions with fixed reference values and with properties their shapes must
 * have. A table pairs each curve with its values at a quarter and a half, one loop checks the
 * table and the fixed end points, and a second list checks the symmetry of the in-out curves.
 */
#include "engine/scene/Easing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Functions that take an extra parameter are wrapped in a lambda that fixes it, so every row can
// be called with the time alone.
struct Curve {
  std::string name;
  std::function<float(float)> f;
  float atQuarter, atHalf;  // reference values
};

std::vector<Curve> curves() {
  using namespace easing;
  // Worked rows at t = 0.25: rateIn 2 is 0.25² = 0.0625, rateOut 2 is 0.25^(1/2) = 0.5, and
  // quadraticOut is 1 - 0.75² = 0.4375. The elastic and back rows leave the range 0 to 1 on
  // purpose, so a clamped result would fail.
  return {
      {"rateIn 2", [](float t) { return rateIn(t, 2); }, 0.0625f, 0.25f},
      {"rateOut 2", [](float t) { return rateOut(t, 2); }, 0.5f, 0.7071068f},
      {"rateInOut 2", [](float t) { return rateInOut(t, 2); }, 0.125f, 0.5f},
      {"sineIn", sineIn, 0.0761205f, 0.2928932f},
      {"sineOut", sineOut, 0.3826834f, 0.7071068f},
      {"sineInOut", sineInOut, 0.1464466f, 0.5f},
      {"quadraticIn", quadraticIn, 0.0625f, 0.25f},
      {"quadraticOut", quadraticOut, 0.4375f, 0.75f},
      {"quadraticInOut", quadraticInOut, 0.125f, 0.5f},
      {"cubicIn", cubicIn, 0.015625f, 0.125f},
      {"cubicOut", cubicOut, 0.578125f, 0.875f},
      {"quarticIn", quarticIn, 0.00390625f, 0.0625f},
      {"quarticOut", quarticOut, 0.68359375f, 0.9375f},
      {"quinticIn", quinticIn, 0.0009765625f, 0.03125f},
      {"quinticOut", quinticOut, 0.7626953f, 0.96875f},
      {"cubicBezier 0 0 1 1", [](float t) { return cubicBezier(t, 0, 0, 1, 1); }, 0.15625f, 0.5f},
      {"exponentialIn", exponentialIn, 0.0055243f, 0.03125f},
      {"exponentialOut", exponentialOut, 0.8232233f, 0.96875f},
      {"exponentialInOut", exponentialInOut, 0.015625f, 0.5f},
      {"circleIn", circleIn, 0.0317542f, 0.1339746f},
      {"circleOut", circleOut, 0.6614378f, 0.8660254f},
      {"elasticIn 0.3", [](float t) { return elasticIn(t, 0.3f); }, -0.0055243f, -0.015625f},
      {"elasticOut 0.3", [](float t) { return elasticOut(t, 0.3f); }, 0.9116118f, 1.015625f},
      {"backIn", backIn, -0.0641365f, -0.0876975f},
      {"backOut", backOut, 0.8174097f, 1.0876975f},
      {"bounceOut", bounceOut, 0.4726563f, 0.765625f},
      {"bounceIn", bounceIn, 0.0273438f, 0.234375f},
      {"bounceInOut", bounceInOut, 0.1171875f, 0.5f},
  };
}

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndMatchReferenceValues) {
  for (const Curve& c : curves()) {
    SCOPED_TRACE(c.name);
    // The tolerance is tight enough to matter for the exponential curves: 2^(10(t - 1)) gives
    // about 0.001 at t = 0, so the end points need exact handling.
    EXPECT_NEAR(c.f(0), 0, 1e-6);
    EXPECT_NEAR(c.f(1), 1, 1e-6);
    EXPECT_NEAR(c.f(0.25f), c.atQuarter, 1e-5);
    EXPECT_NEAR(c.f(0.5f), c.atHalf, 1e-5);
  }
}

TEST(EasingTest, InOutCurvesAreSymmetricAroundTheMiddle) {
  using namespace easing;
  std::vector<std::pair<std::string, std::function<float(float)>>> inOuts = {
      {"rate", [](float t) { return rateInOut(t, 3); }},
      {"sine", sineInOut},
      {"quadratic", quadraticInOut},
      {"cubic", cubicInOut},
      {"quartic", quarticInOut},
      {"quintic", quinticInOut},
      {"exponential", exponentialInOut},
      {"circle", circleInOut},
      {"elastic", [](float t) { return elasticInOut(t, 0.45f); }},
      {"back", backInOut},
      {"bounce", bounceInOut},
  };
  for (const auto& [name, f] : inOuts) {
    SCOPED_TRACE(name);
    // Each time is paired with its mirror, such as 0.1 with 0.9, and the two results must add up
    // to 1.
    for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(f(t) + f(1 - t), 1, 1e-5);
  }
}

TEST(EasingTest, CubicBezierFollowsItsEndValues) {
  EXPECT_FLOAT_EQ(easing::cubicBezier(0, 0.2f, 0.4f, 0.6f, 0.8f), 0.2f);
  EXPECT_FLOAT_EQ(easing::cubicBezier(1, 0.2f, 0.4f, 0.6f, 0.8f), 0.8f);
  // The four values weigh in as a one-dimensional Bezier with t as its parameter: at 0.5 the
  // middle two count 3/8 each, so 0, 1, 1, 0 gives 0.75.
  EXPECT_FLOAT_EQ(easing::cubicBezier(0.5f, 0, 1, 1, 0), 0.75f);
}

}  // namespace
}  // namespace engine
