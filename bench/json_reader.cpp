// The zf JSON reader against cJSON, RapidJSON (default and in-situ) and jsoncpp on layout-like
// files from 2 KB to 1 MB. Reports MB/s, allocations per parse and per 64 KiB of input, and the
// peak of live heap bytes during one parse (usable sizes as malloc_usable_size gives them).

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <json/json.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "bench/support/LayoutCorpus.h"
#include "framework/json/Json.h"

namespace {

// Heap use while counting is on. Off during the timed loops: one untaken branch per allocation.
struct HeapCount {
  bool on = false;
  long allocations = 0;
  std::size_t live = 0;
  std::size_t peak = 0;
};
HeapCount g_heap;

void noteAllocation(void* pointer) {
  if (!g_heap.on || !pointer) return;
  ++g_heap.allocations;
  g_heap.live += malloc_usable_size(pointer);
  if (g_heap.live > g_heap.peak) g_heap.peak = g_heap.live;
}

void noteRelease(void* pointer) {
  if (g_heap.on && pointer) g_heap.live -= malloc_usable_size(pointer);
}

void* countedMalloc(std::size_t size) {
  void* pointer = std::malloc(size);
  noteAllocation(pointer);
  return pointer;
}

void countedFree(void* pointer) {
  noteRelease(pointer);
  std::free(pointer);
}

void* countedRealloc(void* pointer, std::size_t size) {
  noteRelease(pointer);
  void* moved = std::realloc(pointer, size);
  noteAllocation(moved);
  return moved;
}

}  // namespace

// Every operator new of the program (jsoncpp's nodes, and anything else) is counted too.
void* operator new(std::size_t size) {
  void* pointer = countedMalloc(size ? size : 1);
  if (!pointer) throw std::bad_alloc();
  return pointer;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedMalloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedMalloc(size ? size : 1);
}
void operator delete(void* pointer) noexcept { countedFree(pointer); }
void operator delete[](void* pointer) noexcept { countedFree(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { countedFree(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { countedFree(pointer); }

namespace {

// RapidJSON's CRT allocator with the counting hooks: the default Document otherwise.
class CountedCrtAllocator {
 public:
  static const bool kNeedFree = true;
  void* Malloc(std::size_t size) { return size ? countedMalloc(size) : nullptr; }
  void* Realloc(void* original, std::size_t, std::size_t size) {
    if (size == 0) {
      countedFree(original);
      return nullptr;
    }
    return countedRealloc(original, size);
  }
  static void Free(void* pointer) { countedFree(pointer); }
};
using RapidDocument = rapidjson::GenericDocument<rapidjson::UTF8<>,
    rapidjson::MemoryPoolAllocator<CountedCrtAllocator>, CountedCrtAllocator>;

const std::vector<mibbo_corpus::CorpusFile>& corpus() {
  static const std::vector<mibbo_corpus::CorpusFile> files = mibbo_corpus::layoutCorpus();
  return files;
}

// One parser: parse the text, check the result, free everything.
using ParseOnce = bool (*)(const std::string& text, std::string& scratch);

bool parseZf(const std::string& text, std::string&) {
  zf::Json* root = zf::Json_create(text.data(), text.size());
  benchmark::DoNotOptimize(root);
  zf::Json_dispose(root);
  return root != nullptr;
}

bool parseCjson(const std::string& text, std::string&) {
  cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
  benchmark::DoNotOptimize(root);
  cJSON_Delete(root);
  return root != nullptr;
}

bool parseRapid(const std::string& text, std::string&) {
  RapidDocument document;
  document.Parse(text.data(), text.size());
  benchmark::DoNotOptimize(document);
  return !document.HasParseError();
}

// In situ parses the text in place, so each parse starts with a fresh copy (timed with it).
bool parseRapidInsitu(const std::string& text, std::string& scratch) {
  scratch.assign(text);
  RapidDocument document;
  document.ParseInsitu(scratch.data());
  benchmark::DoNotOptimize(document);
  return !document.HasParseError();
}

bool parseJsoncpp(const std::string& text, std::string&) {
  static const std::unique_ptr<Json::CharReader> reader = [] {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
  }();
  Json::Value root;
  bool ok = reader->parse(text.data(), text.data() + text.size(), &root, nullptr);
  benchmark::DoNotOptimize(root);
  return ok;
}

// Counts one parse: the reader's own functions and cJSON's hooks route through the counters.
HeapCount countOneParse(ParseOnce parse, const std::string& text) {
  std::string scratch;
  scratch.reserve(text.size() + 1);
  zf::_setMalloc(&countedMalloc);
  zf::_setFree(&countedFree);
  cJSON_Hooks hooks{&countedMalloc, &countedFree};
  cJSON_InitHooks(&hooks);
  g_heap = HeapCount{true};
  parse(text, scratch);
  HeapCount counted = g_heap;
  g_heap.on = false;
  cJSON_InitHooks(nullptr);
  zf::_setMalloc(nullptr);
  zf::_setFree(nullptr);
  return counted;
}

void runParser(benchmark::State& state, ParseOnce parse, const std::string& text) {
  HeapCount counted = countOneParse(parse, text);
  std::string scratch;
  scratch.reserve(text.size() + 1);
  for (auto _ : state) {
    if (!parse(text, scratch)) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["allocs"] = static_cast<double>(counted.allocations);
  state.counters["allocs_per_64KiB"] = static_cast<double>(counted.allocations) * 65536.0 / text.size();
  state.counters["peak_bytes"] = static_cast<double>(counted.peak);
  state.counters["input_bytes"] = static_cast<double>(text.size());
}

// Prints, after the runs, each parser's speed relative to the zf reader, file by file.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the benchmark; otherwise its single run.
    for (const Run& run : runs) {
      auto rate = run.counters.find("bytes_per_second");
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (rate == run.counters.end() || (run.run_type == Run::RT_Aggregate && !median)) continue;
      if (median || !medians_.count(run.run_name.str())) speeds_[run.run_name.str()] = rate->second.value;
      if (median) medians_.insert(run.run_name.str());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nzf reader speed / other parser speed (same run):\n");
    for (const auto& file : corpus()) {
      double zf = speed("zf/" + file.name);
      std::printf("  %-20s", file.name.c_str());
      for (const char* other : {"cjson", "rapidjson", "rapidjson_insitu", "jsoncpp"}) {
        double theirs = speed(std::string(other) + "/" + file.name);
        std::printf("  %s %.2f", other, theirs > 0 ? zf / theirs : 0.0);
      }
      std::printf("\n");
    }
  }

 private:
  double speed(const std::string& name) const {
    auto found = speeds_.find(name);
    return found == speeds_.end() ? 0.0 : found->second;
  }
  std::map<std::string, double> speeds_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, ParseOnce> parsers[] = {
      {"zf", &parseZf},
      {"cjson", &parseCjson},
      {"rapidjson", &parseRapid},
      {"rapidjson_insitu", &parseRapidInsitu},
      {"jsoncpp", &parseJsoncpp},
  };
  for (const auto& file : corpus()) {
    for (const auto& [name, parse] : parsers) {
      std::string label = std::string(name) + "/" + file.name;
      benchmark::RegisterBenchmark(label.c_str(), &runParser, parse, file.text)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
