#include <gtest/gtest.h>

#include <cstdlib>

// Leak checking stays off under AddressSanitizer (the GL driver and SDL keep allocations until
// exit), also when a test program is run by hand.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  // Tests never need a display or a sound device.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("MIBBO_LOG", "warn", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
