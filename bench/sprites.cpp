// How many 32 x 32 sprites fit in a 60 Hz frame (median frame within 16.7 ms) on the headless
// GL (Mesa's software rasteriser), for five texture patterns and up to six ways of drawing:
//   engine        Sprite nodes in a scene, visited into the batched renderer (moving every frame)
//   copy          SDL_Renderer (GLES2 driver), one SDL_RenderCopy per sprite (moving every frame)
//   geometry      SDL_Renderer, one SDL_RenderGeometry per run of equal textures (moving)
//   floor         the same quads in a static vertex buffer, one draw call, one texture
//   sfml_array    SFML 2 (desktop GL on an X display, in a child process), one vertex array
//                 drawn once per run of equal textures (moving); built when SFML is found,
//                 measured when DISPLAY is set (xvfb-run)
//   sfml_sprites  SFML 2, one sf::Sprite per draw (moving)
// Every frame clears a 1024 x 768 target and ends with a one-pixel read-back, so the GL has done
// the work when the clock stops. The searches run side by side, their frames interleaved; each
// benchmark runs three times and reports the medians. Counters:
// the largest sprite count of each way, the engine's ratios to the others (x_...), the engine's
// draw calls and texture runs per frame at its count, and its heap allocations per frame in
// steady state (global operator new), and where its frame goes at that count, per sprite: moving
// the nodes (ns_move), visiting them into the renderer (ns_visit), the GL's work until the read-back
// (ns_gl). BM_SpritesClipped repeats it all through a one-pixel scissor, which leaves the cost of
// submitting sprites without the cost of filling them.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/SpriteWorkload.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#ifdef MIBBO_BENCH_SFML
#include "bench/support/SfmlPeer.h"
#endif

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace mibbo::bench;

using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 16.7;
constexpr int kWarmupFrames = 3, kMeasuredFrames = 21;

// Clipped runs draw everything through a one-pixel scissor: the rasteriser has almost nothing to
// fill, so what is left is the cost of submitting the sprites.
bool g_clipped = false;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void setUp(const Pattern& pattern, int sprites) = 0;
  virtual void frame(int t) = 0;
  virtual int drawCalls() const { return -1; }
};

// ---- the engine ----

class EngineBackend : public Backend {
 public:
  EngineBackend() {
    context_ = engine::GLContext::open({"bench", kWidth, kHeight});
    textures_[0] = engine::Texture2D::createWithImage(spritePicture(0));
    textures_[1] = engine::Texture2D::createWithImage(spritePicture(1));
    atlas_ = engine::Texture2D::createWithImage(atlasPicture());
  }
  void setUp(const Pattern& pattern, int sprites) override {
    context_->makeCurrent();
    scene_ = engine::Scene::create();
    sprites_.clear();
    for (int i = 0; i < sprites; ++i) {
      engine::Texture2D* texture = pattern.atlas ? atlas_.get() : textures_[textureOf(pattern, i)].get();
      engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, frameRect(pattern, i));
      sprite->setAnchorPoint({0, 0});
      scene_->addChild(sprite);
      sprites_.push_back(sprite);
    }
    engine::AutoreleasePool::current().drain();
  }
  void frame(int t) override {
    const Clock::time_point start = Clock::now();
    context_->makeCurrent();
    for (std::size_t i = 0; i < sprites_.size(); ++i)
      sprites_[i]->setPosition(placeOf(static_cast<int>(i), t));
    const Clock::time_point moved = Clock::now();
    engine::Renderer& renderer = engine::Renderer::instance();
    renderer.beginFrame({0, {kWidth, kHeight}, {0, 0, kWidth, kHeight}, {kWidth, kHeight}});
    renderer.clear({0, 0, 0, 1});
    if (g_clipped) renderer.pushScissorPixels({0, 0, 1, 1});
    scene_->visit(renderer, engine::AffineTransform::identity());
    const Clock::time_point visited = Clock::now();
    if (g_clipped) renderer.popScissor();
    renderer.endFrame();
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    lastPhases_ = {start, moved, visited, Clock::now()};
  }
  int drawCalls() const override { return engine::Renderer::instance().lastFrameStats().drawCalls; }
  // Nanoseconds per sprite of the last frame: moving the nodes, visiting them (the quads written),
  // the GL's work (flush and read-back).
  std::array<double, 3> lastPhaseNanosPerSprite() const {
    std::array<double, 3> ns{};
    for (std::size_t k = 0; k < ns.size(); ++k)
      ns[k] = std::chrono::duration<double, std::nano>(lastPhases_[k + 1] - lastPhases_[k]).count() /
              static_cast<double>(std::max<std::size_t>(1, sprites_.size()));
    return ns;
  }

 private:
  engine::GLContext* context_;
  engine::RefPtr<engine::Texture2D> textures_[2];
  engine::RefPtr<engine::Texture2D> atlas_;
  engine::RefPtr<engine::Scene> scene_;
  std::vector<engine::Sprite*> sprites_;  // children of the scene
  std::array<Clock::time_point, 4> lastPhases_{};
};

// ---- the floor: static quads, one draw call ----

class FloorBackend : public Backend {
 public:
  explicit FloorBackend(EngineBackend& engineSide) : engine_(engineSide) {}
  ~FloorBackend() override {
    if (buffer_) glDeleteBuffers(1, &buffer_);
  }
  void setUp(const Pattern& pattern, int sprites) override {
    engine::GLContext::current()->makeCurrent();
    texture_ = engine::Texture2D::createWithImage(spritePicture(0));
    std::vector<engine::Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(sprites) * 6);
    for (int i = 0; i < sprites; ++i) {
      engine::Vec2 p = placeOf(i, 0);
      engine::Color4B white{255, 255, 255, 255};
      engine::Vertex bl{p.x, p.y, white, 0, 1}, br{p.x + kSprite, p.y, white, 1, 1};
      engine::Vertex tl{p.x, p.y + kSprite, white, 0, 0}, tr{p.x + kSprite, p.y + kSprite, white, 1, 0};
      vertices.insert(vertices.end(), {bl, br, tl, tl, br, tr});
    }
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    count_ = static_cast<GLsizei>(vertices.size());
  }
  void frame(int) override {
    engine::GLContext::current()->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (g_clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 1, 1);
    }
    engine::GLProgram* program = engine::GLProgramCache::instance().textureColor();
    program->use();
    const float projection[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0,
                                  0, 0, -1, 0, -1, -1, 0, 1};
    program->setUniformMatrix4(engine::GLProgram::kMVPUniform, projection);
    program->setProjectionSerial(0);  // the engine's renderer uploads its own again
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture_->name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  int drawCalls() const override { return 1; }

 private:
  EngineBackend& engine_;  // keeps the context open
  engine::RefPtr<engine::Texture2D> texture_;
  GLuint buffer_ = 0;
  GLsizei count_ = 0;
};

// ---- SDL_Renderer on GLES2 ----

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(bool geometry) : geometry_(geometry) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the engine's textures filter linearly
    window_ = SDL_CreateWindow("bench-sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    textures_[0] = texture(spritePicture(0));
    textures_[1] = texture(spritePicture(1));
    atlas_ = texture(atlasPicture());
  }
  ~SdlBackend() override {
    for (SDL_Texture* t : {textures_[0], textures_[1], atlas_}) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }
  bool ready() const { return renderer_ != nullptr; }
  void setUp(const Pattern& pattern, int sprites) override {
    pattern_ = pattern;
    sprites_ = sprites;
    vertices_.assign(static_cast<std::size_t>(sprites) * 4, {});
    indices_.clear();
    for (int i = 0; i < sprites; ++i)
      for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(i * 4 + k);
  }
  void frame(int t) override {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect clip{0, kHeight - 1, 1, 1};
    SDL_RenderSetClipRect(renderer_, g_clipped ? &clip : nullptr);
    if (geometry_) drawGeometry(t);
    else drawCopies(t);
    SDL_Rect one{0, 0, 1, 1};
    std::uint8_t pixel[4];
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
  }

 private:
  SDL_Texture* texture(const engine::Image& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  SDL_Texture* textureFor(int i) const {
    return pattern_.atlas ? atlas_ : textures_[textureOf(pattern_, i)];
  }
  void drawCopies(int t) {
    for (int i = 0; i < sprites_; ++i) {
      engine::Rect r = frameRect(pattern_, i);
      engine::Vec2 p = placeOf(i, t);
      SDL_Rect source{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), kSprite, kSprite};
      SDL_FRect target{p.x, kHeight - p.y - kSprite, kSprite, kSprite};
      SDL_RenderCopyF(renderer_, textureFor(i), &source, &target);
    }
  }
  void drawGeometry(int t) {
    float size = pattern_.atlas ? 8.0f * kSprite : kSprite;
    for (int i = 0; i < sprites_; ++i) {
      engine::Rect r = frameRect(pattern_, i);
      engine::Vec2 p = placeOf(i, t);
      float x0 = p.x, y0 = kHeight - p.y - kSprite, u0 = r.origin.x / size, v0 = r.origin.y / size;
      float u1 = u0 + kSprite / size, v1 = v0 + kSprite / size;
      SDL_Color white{255, 255, 255, 255};
      SDL_Vertex* v = &vertices_[static_cast<std::size_t>(i) * 4];
      v[0] = {{x0, y0 + kSprite}, white, {u0, v1}};
      v[1] = {{x0 + kSprite, y0 + kSprite}, white, {u1, v1}};
      v[2] = {{x0, y0}, white, {u0, v0}};
      v[3] = {{x0 + kSprite, y0}, white, {u1, v0}};
    }
    int run = pattern_.runLength == 0 ? sprites_ : pattern_.runLength;
    for (int first = 0; first < sprites_; first += run) {
      int count = std::min(run, sprites_ - first);
      SDL_RenderGeometry(renderer_, textureFor(first), vertices_.data() + first * 4, count * 4,
                         indices_.data(), count * 6);  // indices of the first run, offset below
    }
  }

  bool geometry_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* textures_[2] = {};
  SDL_Texture* atlas_ = nullptr;
  Pattern pattern_{};
  int sprites_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// ---- SFML 2 (in a child process, on an X display) ----

#ifdef MIBBO_BENCH_SFML
class SfmlBackend : public Backend {
 public:
  explicit SfmlBackend(SfmlPeer::Way way) : way_(way) {}
  void setUp(const Pattern& pattern, int sprites) override {
    SfmlPeer::setUp(way_, static_cast<int>(&pattern - kPatterns), sprites);
  }
  void frame(int t) override { SfmlPeer::frame(way_, t, g_clipped); }

 private:
  SfmlPeer::Way way_;
};
#endif

// ---- measuring ----

// The largest count whose median frame fits the budget, to about 2 %: a doubling then a binary
// search per backend. The searches advance together: each round sets every open search up at its
// next count and then runs their frames in turns (one frame of each, again and again), so that
// all of them meet the same load of the shared machine.
struct Search {
  Backend* backend;
  int good = 0, bad = 256;
  bool doubling = true;
  std::vector<double> times;
  bool done() const { return !doubling && bad - good <= std::max(16, good / 50); }
  int next() const { return doubling ? bad : (good + bad) / 2; }
  void record(bool fits) {
    int count = next();
    if (doubling) {
      if (fits) good = count, bad = count * 2;
      doubling = fits && bad < (1 << 21);
      return;
    }
    (fits ? good : bad) = count;
  }
};

double timedFrameMs(Backend& backend, int t) {
  auto start = Clock::now();
  backend.frame(t);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void runRound(std::vector<Search*>& open, const Pattern& pattern) {
  for (Search* s : open) {
    s->backend->setUp(pattern, s->next());
    s->times.clear();
  }
  for (int t = 0; t < kWarmupFrames + kMeasuredFrames; ++t)
    for (Search* s : open) {
      double ms = timedFrameMs(*s->backend, t);
      if (t >= kWarmupFrames) s->times.push_back(ms);
    }
  for (Search* s : open) s->record(median(s->times) <= kBudgetMs);
}

std::vector<int> largestCountsWithinBudget(const std::vector<Backend*>& backends, const Pattern& pattern) {
  std::vector<Search> searches;
  for (Backend* b : backends) searches.push_back({b});
  while (true) {
    std::vector<Search*> open;
    for (Search& s : searches)
      if (!s.done()) open.push_back(&s);
    if (open.empty()) break;
    runRound(open, pattern);
  }
  std::vector<int> counts;
  for (const Search& s : searches) counts.push_back(s.good);
  return counts;
}

long allocationsPerFrame(Backend& backend, const Pattern& pattern, int sprites) {
  backend.setUp(pattern, sprites);
  for (int t = 0; t < 3; ++t) backend.frame(t);
  long before = g_allocations.load();
  for (int t = 3; t < 13; ++t) backend.frame(t);
  return (g_allocations.load() - before) / 10;
}

// Where the engine's frame goes at its count: medians over the measured frames, run alone.
void setPhaseCounters(benchmark::State& state, EngineBackend& engine, const Pattern& pattern, int sprites) {
  engine.setUp(pattern, sprites);
  std::array<std::vector<double>, 3> phases;
  for (int t = 0; t < kWarmupFrames + kMeasuredFrames; ++t) {
    engine.frame(t);
    if (t < kWarmupFrames) continue;
    const std::array<double, 3> ns = engine.lastPhaseNanosPerSprite();
    for (std::size_t k = 0; k < ns.size(); ++k) phases[k].push_back(ns[k]);
  }
  state.counters["ns_move"] = median(phases[0]);
  state.counters["ns_visit"] = median(phases[1]);
  state.counters["ns_gl"] = median(phases[2]);
}

void setRatio(benchmark::State& state, const char* name, int engine, int other) {
  state.counters[name] = static_cast<double>(engine) / std::max(1, other);
}

void measureAll(benchmark::State& state, bool clipped) {
  g_clipped = clipped;
  const Pattern& pattern = kPatterns[state.range(0)];
  static EngineBackend engine;
  static SdlBackend copy(false), geometry(true);
  static FloorBackend floor(engine);
  std::vector<Backend*> backends{&engine, &copy, &geometry, &floor};
#ifdef MIBBO_BENCH_SFML
  static SfmlBackend vertexArray(SfmlPeer::Way::VertexArray), sprites(SfmlPeer::Way::Sprites);
  if (SfmlPeer::running()) backends.insert(backends.end(), {&vertexArray, &sprites});
#endif
  std::vector<int> n;
  for (auto _ : state) n = largestCountsWithinBudget(backends, pattern);
  setPhaseCounters(state, engine, pattern, n[0]);
  state.counters["engine"] = n[0];
  state.counters["copy"] = n[1];
  state.counters["geometry"] = n[2];
  state.counters["floor"] = n[3];
  setRatio(state, "x_copy", n[0], n[1]);
  setRatio(state, "x_geometry", n[0], n[2]);
  setRatio(state, "x_floor", n[0], n[3]);
  if (n.size() > 4) {
    state.counters["sfml_array"] = n[4];
    state.counters["sfml_sprites"] = n[5];
    setRatio(state, "x_sfml_array", n[0], n[4]);
    setRatio(state, "x_sfml_sprites", n[0], n[5]);
  }
  state.counters["draw_calls"] = engine.drawCalls();
  state.counters["runs"] = runsFor(pattern, n[0]);
  state.counters["allocs_per_frame"] = static_cast<double>(allocationsPerFrame(engine, pattern, n[0]));
}

void BM_Sprites(benchmark::State& state) { measureAll(state, false); }
void BM_SpritesClipped(benchmark::State& state) { measureAll(state, true); }

// Pattern: 0 one texture, 1 atlas, 2 / 3 / 4 two textures alternating every 1 / 16 / 256 sprites.
// Three runs each; the medians are what to compare.
BENCHMARK(BM_Sprites)->ArgName("pattern")->DenseRange(0, 4)->Iterations(1)->Repetitions(3)
    ->DisplayAggregatesOnly(true)->Unit(benchmark::kSecond);
BENCHMARK(BM_SpritesClipped)->ArgName("pattern")->DenseRange(0, 4)->Iterations(1)->Repetitions(3)
    ->DisplayAggregatesOnly(true)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef MIBBO_BENCH_SFML
  SfmlPeer::start();  // forks: before any GL context or thread
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#ifdef MIBBO_BENCH_SFML
  SfmlPeer::stop();
#endif
  return 0;
}
