/*
 * Checks that four threads asking the skeleton cache for the same three files end up with one
 * shared entry per file. The threads record the pointers they get, and after the join these are
 * compared with what the cache returns.
 */
#include "framework/skeleton/QVSkeletonDataCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SkeletonFiles.h"
#include "engine/base/FileUtils.h"

namespace {

// Loads from several threads at once, as the preloader's worker and the main thread do.
TEST(QVSkeletonDataCacheThreadTest, ConcurrentLoadsKeepOneEntryPerFile) {
  mibbo::testing::TempFolder folder;
  const std::vector<std::string> names = {"a", "b", "c"};
  for (const std::string& name : names) skeleton_testing::writeHero(folder, name);
  QVSkeletonDataCache& cache = QVSkeletonDataCache::getInstance();
  engine::FileUtils::getInstance();  // made on the main thread, as at start-up
  // The cache is a singleton and may already hold entries, so sizes are compared with this
  // starting value.
  const std::size_t before = cache.size();
  // One list per thread, sized beforehand, so the recording needs no lock.
  std::vector<std::vector<QVSkeletonData*>> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    // The index is copied because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (const std::string& name : names) {
          const std::string json = folder.file(name + "/" + name + ".json");
          seen[t].push_back(cache.addSkeletonData(json, folder.file(name + "/" + name + ".atlas")));
          cache.getSkeletonData(json);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(cache.size(), before + names.size());
  for (std::size_t t = 0; t < seen.size(); ++t) {
    for (std::size_t i = 0; i < seen[t].size(); ++i) {
      // Each round appends a, b, c in that order, so entry 4 belongs to names[1], "b".
      const std::string& name = names[i % names.size()];
      EXPECT_EQ(seen[t][i], cache.getSkeletonData(folder.file(name + "/" + name + ".json")));
    }
  }
  cache.removeUnusedSkeletonData();
  EXPECT_EQ(cache.size(), before);
}

}  // namespace
