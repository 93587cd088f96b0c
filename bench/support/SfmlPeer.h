#pragma once

// SFML 2 drawing the sprite workload (SpriteWorkload.h) in a child process: SFML's GL context
// lives on an X display (GLX), apart from the SDL/EGL contexts of the parent, and the parent
// asks for each frame in turn, so its frames interleave with the others' all the same.
namespace mibbo::bench {

class SfmlPeer {
 public:
  enum class Way : int {
    VertexArray,  // one vertex array, one draw per run of equal textures
    Sprites,      // one sf::Sprite per draw
  };

  // Forks the peer; call before any GL context opens or any thread starts. False (no peer)
  // without an X display or when SFML cannot draw there.
  static bool start();
  static bool running();
  static void setUp(Way way, int pattern, int sprites);
  // One frame: clear, draw every sprite (through a one-pixel scissor when clipped), read one
  // pixel back, so the GL has done the work when it returns.
  static void frame(Way way, int t, bool clipped);
  static void stop();
};

}  // namespace mibbo::bench
