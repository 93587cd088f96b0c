// Layout loading. BM_BuildLayout: one layout of 300 nodes (panels, images, buttons, labels) built
// into a layer, per node. BM_OpenLayoutFrame: the frame that opens a screen whose 24 pictures
// (256 x 256 PNG) are not yet decoded, when it parses and decodes synchronously (cold) and when the
// preloader has prepared it beforehand (preloaded); only that frame is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/layout/QVLayerJsonPreload.h"

namespace {

constexpr int kPictures = 24;

std::string node(const std::string& cls, const std::string& options, const std::string& children = "") {
  return R"({"classname":")" + cls + R"(","options":{"classname":")" + cls + "\"," + options +
         R"(},"children":[)" + children + "]}";
}

std::string picture(int i) { return "pics/p" + std::to_string(i % kPictures) + ".png"; }

// 30 panels of 9 children: 6 images, 2 buttons, 1 label; with the root and the panels, 300 nodes.
std::string screenLayout() {
  std::string panels;
  int n = 0;
  for (int p = 0; p < 30; ++p) {
    std::string children;
    for (int c = 0; c < 9; ++c, ++n) {
      if (c) children += ",";
      const std::string common = R"("name":"n)" + std::to_string(n) + R"(","x":)" + std::to_string(c * 10) + ",";
      if (c < 6) children += node("ImageView", common + R"("fileNameData":{"path":")" + picture(n) + "\"}");
      else if (c < 8) children += node("Button", common + R"("normalData":{"path":")" + picture(n) + "\"}");
      else children += node("Label", common + R"("text":"Day 12","fontName":"Arial","fontSize":24)");
    }
    panels += (p ? "," : "") + node("Panel", R"("name":"panel)" + std::to_string(p) +
                                             R"(","width":200,"height":100)", children);
  }
  return R"({"textures":[],"texturesPng":[],"widgetTree":)" +
         node("Panel", R"("name":"root","width":1024,"height":768)", panels) + "}";
}

struct World {
  World() {
    engine::Log::setMinimumPriority(engine::LogPriority::Error);
    root = std::filesystem::temp_directory_path() / ("bench_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "pics");
    for (int i = 0; i < kPictures; ++i) {
      engine::Image image(256, 256);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          image.setPixel(x, y, {static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x * i),
                                static_cast<std::uint8_t>(y + i), 255});
      image.saveToFile((root / picture(i)).string());
    }
    std::ofstream(root / "screen.json") << screenLayout();
    engine::FileUtils::getInstance()->setResourceRoot(root.string() + "/");
    scene = engine::Scene::create();
    stage.run(scene);
  }
  ~World() { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  engine::RenderStage stage;
  engine::Scene* scene = nullptr;
};

World& world() {
  static World w;
  return w;
}

void BM_BuildLayout(benchmark::State& state) {
  World& w = world();
  QVLayerJson::create("screen.json");  // pictures and font cached: the build alone is measured
  int nodes = 0;
  for (auto _ : state) {
    QVLayerJson* layer = QVLayerJson::create("screen.json");
    nodes = layer->getSubNodeCount() + 1;
    state.PauseTiming();
    w.stage.frame();  // drains the pool
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
  // Seconds per node (printed with an SI prefix: 8u is 8 microseconds).
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(nodes) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMicrosecond);

// The opening frame: create the layout, add it, draw.
void openFrame(World& w) {
  QVLayerJson* layer = QVLayerJson::create("screen.json");
  w.scene->addChild(layer);
  w.stage.frame();
  layer->removeFromParent();
}

void BM_OpenLayoutFrame(benchmark::State& state) {
  World& w = world();
  const bool preloaded = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TextureCache::instance().removeAllTextures();
    if (preloaded) {
      bool done = false;
      QVLayerJsonPreload::getInstance()->asyncPreload("screen.json", nullptr,
                                                      [&done](const std::string&, void*) { done = true; });
      while (!done) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        w.stage.frame();
      }
    }
    state.ResumeTiming();
    openFrame(w);
  }
  state.SetLabel(preloaded ? "preloaded" : "cold");
}
BENCHMARK(BM_OpenLayoutFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
