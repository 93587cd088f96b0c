/*
 * Walks the skeleton resource folder, reads each .json file with the .atlas of the same name, and
 * plays its animations while a log sink gathers warnings. Problems in the data show up as a failed
 * read, a region attachment without a region, bounds that are not finite, or a gathered warning.
 * The warnings are compared once at the end, so one run lists them for the whole tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton {
namespace {

// The resource tree's skeletons read without a warning: every bone, slot and timeline resolves,
// every region attachment finds its atlas region, and every animation plays.
TEST(GeneratedSkeletonsTest, EveryGeneratedSkeletonReadsAndPlays) {
  const std::filesystem::path root = std::filesystem::path(MIBBO_TEST_RESOURCES) / "game/skeleton";
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no generated skeletons";
  std::vector<std::string> warnings;
  std::string current;
  // The sink reads `current` when a message arrives, so the loop sets it before reading a skeleton
  // to put that skeleton's name on its warnings.
  Log::setSink([&](LogPriority priority, LogId, std::string_view, std::string_view message) {
    if (priority >= LogPriority::Warn) warnings.push_back(current + ": " + std::string(message));
  });
  int skeletons = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (file.path().extension() != ".json") continue;
    const std::string base = (file.path().parent_path() / file.path().stem()).string();
    SCOPED_TRACE(base);
    current = std::filesystem::relative(base, root).string();
    RefPtr<SkeletonData> data = SkeletonJson::readFiles(base + ".json", base + ".atlas", 1, nullptr);
    ASSERT_TRUE(data);
    ++skeletons;
    for (const auto& skin : data->skins) {
      skin->forEachAttachment([&](int, const std::string& key, Attachment& attachment) {
        // The cast below is valid only for region attachments, so other types are left out here.
        if (attachment.type() != AttachmentType::Region) return;
        EXPECT_NE(static_cast<RegionAttachment&>(attachment).region(), nullptr) << key;
      });
    }
    Skeleton skeleton(*data);
    AnimationState state(*data);
    for (const auto& animation : data->animations) {
      state.setAnimation(0, *animation, false);
      // Ten steps of 0.1 s play about the first second; keys later than that are not reached.
      for (int frame = 0; frame < 10; ++frame) state.update(0.1f), state.apply(skeleton);
      skeleton.updateWorldTransform();
      EXPECT_TRUE(std::isfinite(skeleton.bounds().size.width)) << animation->name();
    }
  }
  Log::setSink({});
  // A folder that exists but holds no .json file fails here instead of passing with nothing
  // checked.
  EXPECT_GT(skeletons, 0);
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

}  // namespace
}  // namespace engine::skeleton
