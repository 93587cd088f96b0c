#include "engine/skeleton/FastTrig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::skeleton {
namespace {

// Every quadrant, the quarter-turn boundaries, negative and large angles, and values the fast
// path hands to the library.
TEST(FastTrigTest, MatchesTheLibraryEverywhere) {
  for (double degrees = -1000; degrees <= 1000; degrees += 0.37) {
    float sine, cosine;
    sinCosDegrees(static_cast<float>(degrees), sine, cosine);
    const double radians = static_cast<float>(degrees) * M_PI / 180;
    ASSERT_NEAR(sine, std::sin(radians), 2e-7) << degrees;
    ASSERT_NEAR(cosine, std::cos(radians), 2e-7) << degrees;
  }
  for (const float degrees : {-270.0f, -180.0f, -90.0f, -45.0f, 0.0f, 45.0f, 90.0f, 135.0f, 180.0f,
                              225.0f, 270.0f, 5e5f, 3e7f}) {
    float sine, cosine;
    sinCosDegrees(degrees, sine, cosine);
    const double radians = degrees * M_PI / 180;
    EXPECT_NEAR(sine, std::sin(radians), 1e-6) << degrees;
    EXPECT_NEAR(cosine, std::cos(radians), 1e-6) << degrees;
  }
  float sine, cosine;
  sinCosDegrees(NAN, sine, cosine);
  EXPECT_TRUE(std::isnan(sine));
}

// Four angles at a time, each lane in another quadrant than its neighbours: every lane keeps its
// own quarter, swap and signs.
TEST(FastTrigTest, FourAtATimeMatchTheLibraryInEveryLane) {
  for (double degrees = -900; degrees <= 900; degrees += 0.53) {
    const float angles[4] = {static_cast<float>(degrees), static_cast<float>(-degrees + 91),
                             static_cast<float>(degrees + 180), static_cast<float>(degrees / 7 - 270)};
    float sines[4], cosines[4];
    sinCosDegrees4(angles, sines, cosines);
    for (int lane = 0; lane < 4; ++lane) {
      const double radians = angles[lane] * M_PI / 180;
      ASSERT_NEAR(sines[lane], std::sin(radians), 2e-7) << angles[lane] << " lane " << lane;
      ASSERT_NEAR(cosines[lane], std::cos(radians), 2e-7) << angles[lane] << " lane " << lane;
    }
  }
}

}  // namespace
}  // namespace engine::skeleton
