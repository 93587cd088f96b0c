// Cost of one headless frame (scheduler, actions, pool) with N running nodes, each with a
// repeat-forever sequence and a scheduled callback. Per-frame cost should grow linearly in N.
#include <benchmark/benchmark.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

namespace {

void BM_FrameWithRunningNodes(benchmark::State& state) {
  engine::Stage stage;
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  stage.run(scene);
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.5f, {-10, 0}))));
    node->schedule("tick", [&ticks](float) { ++ticks; }, 0.1f);
  }
  for (auto _ : state) stage.frame();
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningNodes)->Arg(100)->Arg(1000)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
