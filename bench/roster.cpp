// Cost of the roster's read-modify-write: every PData call reads and parses the whole file, and a
// change rewrites it atomically (temporary file, fsync, rename, folder fsync). Seven patients.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/PData.h"
#include "app/StoryConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"

namespace {

// Patient id starts on story 2 * id - 1, so patient 1 has story 1 and patient 7 has story 13.
// storyCatalogue() gives both stories their model, which keeps the two files consistent.
std::string rosterTemplate() {
  std::string xml = "<plist version=\"1.0\"><dict><key>patients</key><array>";
  for (int id = 1; id <= 7; ++id) {
    std::string n = std::to_string(id);
    xml += "<dict><key>age</key><string>7</string><key>id</key><string>" + n +
           "</string><key>ischoosed</key><string>false</string><key>name</key><string>p" + n +
           "</string><key>realname</key><string>P" + n + "</string><key>sitNum</key>"
           "<string>0</string><key>status</key><string>0</string><key>story</key><string>" +
           std::to_string(2 * id - 1) + "</string></dict>";
  }
  return xml + "</array></dict></plist>";
}

std::string storyCatalogue() {
  std::string json = "[";
  // Stories come in pairs per model: 1 and 2 give modelID 1, 13 and 14 give 7. Story 2 * id - 1
  // therefore has modelID id.
  for (int no = 1; no <= 14; ++no)
    json += (no > 1 ? "," : "") + std::string("{\"no\":") + std::to_string(no) +
            ",\"modelID\":" + std::to_string((no + 1) / 2) + "}";
  return json + "]";
}

struct GameFolder {
  // The order matters: both input files are written and the paths set before createPatientPlist()
  // runs, and the UserDefault singleton is dropped first so that nothing carries over from an
  // earlier run's folder.
  GameFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/mibbo-bench-XXXXXX";
    // mkdtemp writes the unique name over the X's inside pattern itself, so pattern is the real
    // path once the call has succeeded.
    folder = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    std::filesystem::create_directories(folder + "config");
    std::ofstream(folder + PData::kTemplateName) << rosterTemplate();
    std::ofstream(folder + StoryConfig::kFileName) << storyCatalogue();
    engine::FileUtils::getInstance()->setResourceRoot(folder);
    engine::FileUtils::getInstance()->setWritablePath(folder + "data");
    engine::UserDefault::destroyInstance();
    PData::createPatientPlist();
  }
  // The singletons go before the folder does. The library may call a benchmark function several
  // times, and each call builds and removes its own folder outside the timed loop.
  ~GameFolder() {
    StoryConfig::destory();
    engine::UserDefault::destroyInstance();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

void BM_RosterQuery(benchmark::State& state) {
  GameFolder game;
  for (auto _ : state) benchmark::DoNotOptimize(PData::getCuredPatientsCount());
}
BENCHMARK(BM_RosterQuery)->Unit(benchmark::kMicrosecond);

void BM_RosterChangeStatus(benchmark::State& state) {
  GameFolder game;
  for (auto _ : state) PData::changeStatus(kPatientCured, 3);
}
BENCHMARK(BM_RosterChangeStatus)->Unit(benchmark::kMicrosecond);

// The folder is built once per run, so each draw starts from the roster that the previous draw
// left.
void BM_RosterDrawNextDay(benchmark::State& state) {
  GameFolder game;
  for (auto _ : state) PData::setNextPatinets();
}
BENCHMARK(BM_RosterDrawNextDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
