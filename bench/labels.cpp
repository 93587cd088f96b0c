// What it costs to change a label's text (as a timer label does every frame), side by side in one
// process: a TrueType label draws its text into its place on the shared label page (and, as a
// yardstick, the same text into a new texture of its own, as labels did before the page); a
// bitmap-font label only lays out its glyph quads. Also the simulation step of a full particle system. Headless GL (Mesa's
// software rasteriser) for the texture uploads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/TTFRasterizer.h"
#include "engine/scene/ParticleEmitter.h"

namespace {

namespace fs = std::filesystem;

// A timer text that changes every call: "12:34.5".
std::string timerText(long frame) {
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld.%ld", frame / 600 % 60, frame / 10 % 60, frame % 10);
  return text;
}

// Digits, ':' and '.' as 14 x 20 glyphs on one 256 x 32 page, written once to the temporary folder.
std::string timerFont() {
  const fs::path folder = fs::temp_directory_path() / "mibbo-bench-labels";
  fs::create_directories(folder);
  engine::Image page(256, 32, {}, false);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) page.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(x % 16 < 14 ? 255 : 0)});
  page.saveToFile((folder / "timer.png").string());
  std::ofstream fnt(folder / "timer.fnt");
  fnt << "info face=\"Timer\" size=20\ncommon lineHeight=24 base=20\npage id=0 file=\"timer.png\"\n";
  const std::string glyphs = "0123456789:.";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    fnt << "char id=" << int(glyphs[i]) << " x=" << i * 16 << " y=0 width=14 height=20 xoffset=0 yoffset=2 xadvance=15 page=0\n";
  }
  return (folder / "timer.fnt").string();
}

void BM_LabelTTFSetString(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  engine::RefPtr<engine::LabelTTF> label = engine::LabelTTF::create("00:00.0", "Arial", 32);
  long frame = 0;
  for (auto _ : state) label->setString(timerText(++frame));
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_LabelTTFSetString);

void BM_TextIntoOwnTexture(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  const engine::TTFTextStyle style{"Arial", 32, {}, engine::TextHAlignment::Center, engine::TextVAlignment::Top};
  long frame = 0;
  for (auto _ : state) {
    std::optional<engine::TextBitmap> text = engine::TTFRasterizer::render(timerText(++frame), style);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(
        engine::Image(text->width, text->height, std::move(text->rgba), true));
    benchmark::DoNotOptimize(texture.get());
    engine::AutoreleasePool::current().drain();
  }
}
BENCHMARK(BM_TextIntoOwnTexture);

void BM_LabelBMFontSetString(benchmark::State& state) {
  if (!engine::GLContext::open()) return state.SkipWithError("no GL context");
  engine::RefPtr<engine::LabelBMFont> label = engine::LabelBMFont::create("00:00.0", timerFont());
  if (!label) return state.SkipWithError("font not written");
  long frame = 0;
  for (auto _ : state) label->setString(timerText(++frame));
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_LabelBMFontSetString);

// One 1/60 s step of a system kept full: births, motion and deaths of state.range(0) particles.
void BM_ParticleStep(benchmark::State& state) {
  engine::ParticleConfig c;
  c.maxParticles = static_cast<int>(state.range(0));
  c.life = 1;
  c.lifeVariance = 0.5f;
  c.speed = 100;
  c.angleVariance = 180;
  c.gravity = {0, -50};
  c.radialAcceleration = 10;
  c.startSize = 10;
  c.endSize = 2;
  engine::ParticleEmitter emitter(c);
  for (int i = 0; i < 120; ++i) emitter.update(1.0f / 60, {});
  for (auto _ : state) emitter.update(1.0f / 60, {});
  state.counters["particles"] = static_cast<double>(emitter.particleCount());
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
