/*
 * Draws the sprite workload through SFML in a forked child process and lets the parent time it.
 * The parent writes fixed-size commands into one pipe and blocks on a second pipe until the child
 * returns one byte, so a call lasts as long as the child's work on it. The child keeps a separate
 * scene for each way of drawing, filled by a set-up command and redrawn by the frame commands that
 * follow. The start call therefore comes first, a set-up precedes the frames of its way, and the
 * stop call ends the child and waits for it.
 */
#include "bench/support/SfmlPeer.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/SpriteWorkload.h"

namespace mibbo::bench {
namespace {

enum class Op : int { SetUp, Frame, Quit };

// Crosses the pipe as raw bytes. Both ends run the same program image after the fork, so the
// layout agrees; the pattern travels as an index into kPatterns.
struct Command {
  Op op;
  SfmlPeer::Way way;
  int pattern;
  int sprites;  // SetUp
  int t;        // Frame
  int clipped;  // Frame
};

int g_toPeer = -1, g_fromPeer = -1;
pid_t g_peer = -1;

// A pipe read may return fewer bytes than asked for, so this loops until size bytes have arrived.
// End of file (0) and errors both give false.
bool readAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n, size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n, size -= static_cast<std::size_t>(n);
  }
  return true;
}

sf::Texture texture(const engine::Image& image) {
  sf::Image pixels;
  pixels.create(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), image.data());
  sf::Texture t;
  t.loadFromImage(pixels);
  t.setSmooth(true);  // the engine's textures filter linearly
  return t;
}

// The child's side: one render texture of the workload's size, the workload's pictures.
class Painter {
 public:
  bool open() {
    if (!target_.create(kWidth, kHeight)) return false;
    textures_[0] = texture(spritePicture(0));
    textures_[1] = texture(spritePicture(1));
    atlas_ = texture(atlasPicture());
    return true;
  }

  // The sprites built here keep pointers to the painter's textures, so open() must have filled
  // those first and the painter must stay where it is.
  void setUp(const Command& c) {
    Scene& scene = scenes_[static_cast<int>(c.way)];
    scene.pattern = kPatterns[c.pattern];
    scene.count = c.sprites;
    scene.vertices.assign(static_cast<std::size_t>(c.sprites) * 6, {});
    scene.sprites.clear();
    if (c.way != SfmlPeer::Way::Sprites) return;
    scene.sprites.reserve(static_cast<std::size_t>(c.sprites));
    for (int i = 0; i < c.sprites; ++i) {
      const engine::Rect r = frameRect(scene.pattern, i);
      scene.sprites.emplace_back(textureFor(scene, i),
                                 sf::IntRect(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                                             kSprite, kSprite));
    }
  }

  void frame(const Command& c) {
    target_.setActive(true);
    target_.clear(sf::Color::Black);
    // The scissor goes on after the clear, and off again below, so that the clear covers the whole
    // target in clipped frames too.
    if (c.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 1, 1);
    }
    Scene& scene = scenes_[static_cast<int>(c.way)];
    if (c.way == SfmlPeer::Way::Sprites) drawSprites(scene, c.t);
    else drawVertexArray(scene, c.t);
    glDisable(GL_SCISSOR_TEST);
    unsigned char pixel[4];
    // Reading a pixel back makes the GL finish drawing before the done byte is sent; without it
    // the parent's clock could stop too early.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }

 private:
  struct Scene {  // what one way draws
    Pattern pattern{};
    int count = 0;
    std::vector<sf::Vertex> vertices;
    std::vector<sf::Sprite> sprites;
  };

  const sf::Texture& textureFor(const Scene& scene, int i) const {
    return scene.pattern.atlas ? atlas_ : textures_[textureOf(scene.pattern, i)];
  }

  void drawSprites(Scene& scene, int t) {
    for (int i = 0; i < scene.count; ++i) {
      const engine::Vec2 p = placeOf(i, t);
      sf::Sprite& sprite = scene.sprites[static_cast<std::size_t>(i)];
      // placeOf counts y upwards and SFML downwards: with a height of 768 and 32-pixel sprites, y
      // = 0 becomes 736.
      sprite.setPosition(p.x, kHeight - p.y - kSprite);
      target_.draw(sprite);
    }
  }

  void drawVertexArray(Scene& scene, int t) {
    for (int i = 0; i < scene.count; ++i) {
      const engine::Rect r = frameRect(scene.pattern, i);
      const engine::Vec2 p = placeOf(i, t);
      const float x0 = p.x, y0 = kHeight - p.y - kSprite, x1 = x0 + kSprite, y1 = y0 + kSprite;
      // SFML takes texture coordinates in pixels here, so there is no division by the texture's
      // size.
      const float u0 = r.origin.x, v0 = r.origin.y, u1 = u0 + kSprite, v1 = v0 + kSprite;
      sf::Vertex* v = &scene.vertices[static_cast<std::size_t>(i) * 6];
      v[0] = {{x0, y1}, sf::Color::White, {u0, v1}};
      v[1] = {{x1, y1}, sf::Color::White, {u1, v1}};
      v[2] = {{x0, y0}, sf::Color::White, {u0, v0}};
      v[3] = v[2];
      v[4] = v[1];
      v[5] = {{x1, y0}, sf::Color::White, {u1, v0}};
    }
    // A run length of 0 means one texture throughout, hence one draw. Otherwise 40 sprites in runs
    // of 16 give draws of 16, 16 and 8, each with the texture of its first sprite.
    const int run = scene.pattern.runLength == 0 ? scene.count : scene.pattern.runLength;
    for (int first = 0; first < scene.count; first += run) {
      const int n = std::min(run, scene.count - first);
      target_.draw(&scene.vertices[static_cast<std::size_t>(first) * 6],
                   static_cast<std::size_t>(n) * 6, sf::Triangles,
                   sf::RenderStates(&textureFor(scene, first)));
    }
  }

  sf::RenderTexture target_;
  sf::Texture textures_[2];
  sf::Texture atlas_;
  Scene scenes_[2];  // by way
};

// Sends one byte telling whether the painter opened, then one per command carried out. Quit or a
// closed pipe ends the loop, and Quit gets no answer.
[[noreturn]] void serve(int in, int out) {
  auto painter = std::make_unique<Painter>();
  const char ready = painter->open() ? 1 : 0;
  writeAll(out, &ready, 1);
  Command c{};
  while (ready && readAll(in, &c, sizeof c) && c.op != Op::Quit) {
    if (c.op == Op::SetUp) painter->setUp(c);
    else painter->frame(c);
    const char done = 1;
    if (!writeAll(out, &done, 1)) break;
  }
  _exit(0);  // none of the parent's exit handlers
}

void ask(const Command& c) {
  char done = 0;
  if (!writeAll(g_toPeer, &c, sizeof c) || !readAll(g_fromPeer, &done, 1)) {
    std::fprintf(stderr, "sfml peer: lost\n");
    std::exit(1);
  }
}

}  // namespace

bool SfmlPeer::start() {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "sfml peer: no X display (run under xvfb-run): SFML not measured\n");
    return false;
  }
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // If the child kept its copy of the write end, it would never see end of file when the parent
    // goes away.
    close(down[1]), close(up[0]);
    serve(down[0], up[1]);
  }
  close(down[0]), close(up[1]);
  g_toPeer = down[1], g_fromPeer = up[0], g_peer = pid;
  char ready = 0;
  if (!readAll(g_fromPeer, &ready, 1) || !ready) {
    std::fprintf(stderr, "sfml peer: SFML cannot draw here: not measured\n");
    stop();
    return false;
  }
  return true;
}

bool SfmlPeer::running() { return g_peer > 0; }

void SfmlPeer::setUp(Way way, int pattern, int sprites) { ask({Op::SetUp, way, pattern, sprites, 0, 0}); }

// The zero pattern and count are not read for a frame; the child uses what the last set-up of this
// way stored.
void SfmlPeer::frame(Way way, int t, bool clipped) { ask({Op::Frame, way, 0, 0, t, clipped ? 1 : 0}); }

// Does nothing when no child is running, so it may be called twice. Quit bypasses ask(), which
// would exit the program for want of a reply.
void SfmlPeer::stop() {
  if (g_peer <= 0) return;
  const Command quit{Op::Quit, Way::VertexArray, 0, 0, 0, 0};
  writeAll(g_toPeer, &quit, sizeof quit);
  close(g_toPeer), close(g_fromPeer);
  waitpid(g_peer, nullptr, 0);
  g_peer = -1;
}

}  // namespace mibbo::bench
