// Cost of one saved setting: a set alone (one committed transaction) and a set followed by flush,
// as the game's setting writers do.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

// Gives each benchmark a settings store of its own in a fresh temporary folder, so runs share no
// saved values.
struct Store {
  Store() {
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/mibbo-bench-XXXXXX";
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    // Drops an instance made for an earlier folder, so the next getInstance starts anew.
    engine::UserDefault::destroyInstance();
  }
  ~Store() {
    // The settings object goes first, so it is not left working on deleted files.
    engine::UserDefault::destroyInstance();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

void BM_SetInteger(benchmark::State& state) {
  Store store;
  auto* settings = engine::UserDefault::getInstance();
  int value = 0;
  // Counting up keeps two writes in a row from storing the same value.
  for (auto _ : state) settings->setIntegerForKey("heartNum", ++value);
}
BENCHMARK(BM_SetInteger)->Unit(benchmark::kMicrosecond);

void BM_SetIntegerThenFlush(benchmark::State& state) {
  Store store;
  auto* settings = engine::UserDefault::getInstance();
  int value = 0;
  for (auto _ : state) {
    settings->setIntegerForKey("heartNum", ++value);
    settings->flush();
  }
}
BENCHMARK(BM_SetIntegerThenFlush)->Unit(benchmark::kMicrosecond);

void BM_GetInteger(benchmark::State& state) {
  Store store;
  auto* settings = engine::UserDefault::getInstance();
  settings->setIntegerForKey("heartNum", 7);
  // DoNotOptimize keeps the compiler from dropping a read whose result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(settings->getIntegerForKey("heartNum", 0));
}
BENCHMARK(BM_GetInteger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
