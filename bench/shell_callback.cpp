// What the shell's answers cost the engine thread: the per-frame look at an empty mailbox (paid
// every frame for the whole run), and an answer recorded and delivered to a receiver.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "platform/ShellCallback.h"

namespace {

class Counter : public engine::Ref {
 public:
  bool init() { return true; }
  void onAnswer(int, const char*) { ++answers; }
  long answers = 0;
};

void BM_EmptyFrame(benchmark::State& state) {
  for (auto _ : state) ShellCallback::deliverPending();
}
BENCHMARK(BM_EmptyFrame);

void BM_AnswerRecordedAndDelivered(benchmark::State& state) {
  Counter* counter = engine::createAutoreleased<Counter>();
  ShellCallback::setReceiver(counter, &Counter::onAnswer);
  for (auto _ : state) {
    ShellCallback::receive(7, "an answer of some length", 50);
    ShellCallback::deliverPending();
  }
  benchmark::DoNotOptimize(counter->answers);
  ShellCallback::clearReceiver();
}
BENCHMARK(BM_AnswerRecordedAndDelivered);

}  // namespace

BENCHMARK_MAIN();
