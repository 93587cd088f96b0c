// The cost of the erasing tools' work on one copy, side by side in one run, for the two copy sizes
// the game uses (70 x 70 sponge copies, 110 x 110 laser spots), on the headless GL (Mesa's
// software rasteriser):
//   EraseStroke   one brush stroke drawn into the copy (what every finger move costs)
//   ClearTestGL   the clearing test as the tools run it: the copy read back, then its pixels counted
//   ClearTestCpu  the pixel count alone, on an image already in memory (a fresh copy: the count
//                 gives up once more than 5 % of the pixels are seen unerased)
//   ClearTestCpuNearlyClear  the count on a copy 94 % erased, the longest walk
// The difference between the last two is the read-back.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tools/parts/PictureEraser.h"

namespace {

constexpr int kBrush = 40;

// A copy of the given size filled with an opaque picture, and a white brush over its centre.
struct Copy {
  engine::RefPtr<engine::RenderTexture> texture;
  engine::RefPtr<engine::Sprite> brush;

  explicit Copy(int size) {
    texture = engine::RenderTexture::create(size, size);
    engine::Image picture(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) picture.setPixel(x, y, {180, 110, 70, 255});
    engine::RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(picture));
    PictureEraser::drawInto(texture.get(), sprite.get());
    engine::Image white(kBrush, kBrush);
    for (int y = 0; y < kBrush; ++y)
      for (int x = 0; x < kBrush; ++x) white.setPixel(x, y, {255, 255, 255, 255});
    brush = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(white));
    brush->setPosition(texture->getPosition());
    brush->setVisible(false);
  }
};

void BM_EraseStroke(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  Copy copy(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(PictureEraser::erase(copy.texture.get(), copy.brush.get(), 1));
  copy.texture->newImage();  // the GL has done the strokes before the clock is read
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_EraseStroke)->Arg(70)->Arg(110);

void BM_ClearTestGL(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  Copy copy(static_cast<int>(state.range(0)));
  PictureEraser::erase(copy.texture.get(), copy.brush.get(), 1);
  for (auto _ : state) benchmark::DoNotOptimize(PictureEraser::isClear(copy.texture.get()));
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_ClearTestGL)->Arg(70)->Arg(110);

void BM_ClearTestCpu(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  Copy copy(static_cast<int>(state.range(0)));
  PictureEraser::erase(copy.texture.get(), copy.brush.get(), 1);
  engine::Image image = copy.texture->newImage();
  for (auto _ : state) benchmark::DoNotOptimize(PictureEraser::isClear(image));
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_ClearTestCpu)->Arg(70)->Arg(110);

void BM_ClearTestCpuNearlyClear(benchmark::State& state) {
  int size = static_cast<int>(state.range(0));
  engine::Image image(size, size);
  std::size_t unerased = static_cast<std::size_t>(size) * size * 6 / 100;
  for (std::size_t i = 0; i < unerased; ++i) image.data()[image.byteCount() - 4 * i - 4] = 200;
  bool clear = true;
  for (auto _ : state) benchmark::DoNotOptimize(clear = PictureEraser::isClear(image));
  if (clear) state.SkipWithError("the image should not count as clear");
}
BENCHMARK(BM_ClearTestCpuNearlyClear)->Arg(70)->Arg(110);

}  // namespace

BENCHMARK_MAIN();
