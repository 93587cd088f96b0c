// What a full-window opaque picture (the hall's background, 1680 x 768) costs on its way to the
// GL: decoding it (the texture cache's worker), dithering and packing it to RGB565 (the worker
// too), and the main thread's upload as RGBA8888 or as packed RGB565. Run side by side in one process.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace {

const std::string kPicture = std::string(MIBBO_TEST_RESOURCES) + "/game/hall/bg.png";

engine::Image decoded() {
  engine::Image image;
  image.initWithFile(kPicture);
  return image;
}

void BM_Decode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decoded());
}

void BM_DecodeAndPack(benchmark::State& state) {
  for (auto _ : state) {
    engine::Image image = decoded();
    image.packRgb565();
    benchmark::DoNotOptimize(image.rgb565());
  }
}

// The upload of a picture that was decoded (and, opaque, packed) beforehand; glFinish makes the
// GL do its copy inside the timed loop.
void upload(benchmark::State& state, bool opaque) {
  if (!engine::GLContext::current() && !engine::GLContext::open()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Image image = decoded();
  engine::Image rgba(image.width(), image.height(), {image.data(), image.data() + image.byteCount()}, true);
  if (opaque) image.packRgb565();
  const engine::Image& source = opaque ? image : rgba;
  std::size_t bytes = 0;
  for (auto _ : state) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage(source);
    glFinish();
    bytes = texture ? texture->byteCount() : 0;
    engine::AutoreleasePool::current().drain();
  }
  state.counters["texture MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_UploadRgba8888(benchmark::State& state) { upload(state, false); }
void BM_UploadRgb565(benchmark::State& state) { upload(state, true); }

BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadRgba8888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadRgb565)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
