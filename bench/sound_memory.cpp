// Decoded sound memory over one game day, and the start-up registration's time, at the mixer format
// the engine opened before (44.1 kHz stereo: every 22.05 kHz mono file converted as it loads) and at
// the files' own (SoundConfig::kFileFormat), with and without the release at each curtain.
//
// The day registers what the scenes register, in their order: start-up (Common::loadEffect); then
// for each of four patients the hall ("sigh", "sfx_hall", the four waiting patients' voices), the
// curtain, the treatment room ("sfx_treat", the patient's voices, its story's six tool batches), the
// curtain; then the task board, the upgrade scene ("sfx_upgrade") and the dress-up room ("sfx_cloth").
// Counters: effect_MB, the most decoded effect data held at once; heap_MB, the most the C heap grew
// over the day (the chunks and whatever the mixer allocated besides). The resource tree is
// MIBBO_SOUND_TREE when set (to measure another generation of the sounds), else the build's.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Common.h"
#include "app/SoundConfig.h"
#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "platform/QVUtils.h"

namespace {

constexpr engine::AudioFormat kConvertingFormat{44100, 2};
constexpr const char* kPatients[] = {"vampire", "monster", "dragon", "zombie"};
constexpr int kStories[] = {1, 3, 5, 7};  // the first story of each of those patients

void useTree() {
  const char* tree = std::getenv("MIBBO_SOUND_TREE");
  engine::FileUtils::getInstance()->setResourceRoot(std::string(tree ? tree : MIBBO_TEST_RESOURCES) + "/");
  SoundConfig::destory();
  StoryConfig::destory();
}

engine::AudioFormat formatOf(const benchmark::State& state) {
  return state.range(0) ? SoundConfig::kFileFormat : kConvertingFormat;
}

void openMixer(engine::AudioFormat format) {
  QVUtils::clearEffect();
  engine::AudioEngine::end();
  engine::AudioEngine::setMixerFormat(format);
  engine::AudioEngine::getInstance();
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

// The most effect data and heap growth seen at the end of any step of the day.
struct Peak {
  std::size_t heapAtStart = heapInUse();
  std::size_t effects = 0;
  std::size_t heap = 0;
  void sample() {
    effects = std::max(effects, engine::AudioEngine::getInstance()->effectBytes());
    heap = std::max(heap, heapInUse() - std::min(heapInUse(), heapAtStart));
  }
};

void toolBatches(int storyNo) {
  StoryModel* story = StoryConfig::sharedStoryConfig()->getStoryModelByNo(storyNo);
  if (!story) return;
  for (int tool : {story->getTool1(), story->getTool2(), story->getTool3(), story->getTool4(),
                   story->getTool5(), story->getTool6()}) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "sfx_p%02d", tool);
    SoundConfig::sharedSoundConfig()->addEffectBatch(prefix);
  }
}

void curtain(bool release, const char* batch, Peak& peak) {
  if (release) Common::releaseSceneEffects();
  if (batch) SoundConfig::sharedSoundConfig()->addEffectBatch(batch);
  peak.sample();
}

void playDay(bool release, Peak& peak) {
  SoundConfig* sounds = SoundConfig::sharedSoundConfig();
  Common::loadEffect(false);
  peak.sample();
  for (int patient = 0; patient < 4; ++patient) {
    sounds->addEffectBatch("sigh");
    sounds->addEffectBatch("sfx_hall");
    for (int waiting = patient; waiting < 4; ++waiting)
      sounds->addEffectBatch(std::string("voice_") + kPatients[waiting] + "_");
    peak.sample();
    curtain(release, "sfx_treat", peak);
    sounds->addEffectBatch(std::string("voice_") + kPatients[patient] + "_");
    toolBatches(kStories[patient]);
    peak.sample();
    curtain(release, nullptr, peak);
  }
  curtain(release, "sfx_upgrade", peak);
  curtain(release, "sfx_cloth", peak);
}

void BM_GameDaySoundMemory(benchmark::State& state) {
  useTree();
  const bool release = state.range(1) != 0;
  Peak peak;
  for (auto _ : state) {
    state.PauseTiming();
    openMixer(formatOf(state));
    peak = Peak{};
    state.ResumeTiming();
    playDay(release, peak);
  }
  state.counters["effect_MB"] = double(peak.effects) / 1e6;
  state.counters["heap_MB"] = double(peak.heap) / 1e6;
  state.SetLabel(std::string(state.range(0) ? "files' format" : "44.1 kHz stereo") +
                 (release ? ", released at curtains" : ", kept all day"));
  QVUtils::clearEffect();
  engine::AudioEngine::end();
}
BENCHMARK(BM_GameDaySoundMemory)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// Start-up registration alone: the three files and the five start-up batches decoded and preloaded.
void BM_StartUpEffects(benchmark::State& state) {
  useTree();
  openMixer(formatOf(state));
  for (auto _ : state) {
    state.PauseTiming();
    QVUtils::clearEffect();
    state.ResumeTiming();
    Common::loadEffect(false);
  }
  state.counters["effect_MB"] = double(engine::AudioEngine::getInstance()->effectBytes()) / 1e6;
  state.SetLabel(state.range(0) ? "files' format" : "44.1 kHz stereo");
  QVUtils::clearEffect();
  engine::AudioEngine::end();
}
BENCHMARK(BM_StartUpEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
