#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton {
namespace {

// Loader threads read skeleton data (atlas pages left for the main thread) while the main thread
// reads too; the data then serves skeletons on the main thread.
TEST(SkeletonDataThreadTest, WorkersReadDataForTheMainThread) {
  const std::string base = std::string(MIBBO_TEST_RESOURCES) + "/game/skeleton/boy/boy";
  FileUtils::getInstance();  // configured on the main thread before any worker asks
  std::vector<RefPtr<SkeletonData>> read(4);
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i + 1 < read.size(); ++i) {
    workers.emplace_back([&read, &base, i] {
      read[i] = SkeletonJson::readFiles(base + ".json", base + ".atlas", 1, nullptr);
    });
  }
  read.back() = SkeletonJson::readFiles(base + ".json", base + ".atlas", 1, nullptr);
  for (std::thread& worker : workers) worker.join();
  for (const RefPtr<SkeletonData>& data : read) {
    ASSERT_TRUE(data);
    EXPECT_EQ(data->referenceCount(), 1u);  // nothing was left in an autorelease pool
    ASSERT_TRUE(data->atlas);
    EXPECT_EQ(data->atlas->pages()[0]->texture, nullptr);
    Skeleton skeleton(*data);
    EXPECT_EQ(skeleton.bones().size(), read[0]->bones.size());
  }
}

}  // namespace
}  // namespace engine::skeleton
