/*
 * Checks the random choice of bones for a patient's marks: the first kind in a list that the
 * patient has bones for is taken, then some of its bones are drawn without repeats.
 */
#include "tools/parts/RandomBones.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/skeleton/Bone.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class RandomBonesTest : public TreatStage {};

TEST_F(RandomBonesTest, TheFirstKindThePatientHasIsChosenAndEachBoneIsPickedOnce) {
  writeStory({1, 1, 1, 1, 1, 1});  // the vampire: scratch1 ... scratch3, cut1 ... cut3
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  const PBase& tool = *room->getToolOnPlate(1);
  RandomBones::Bones bones;
  EXPECT_EQ(RandomBones::firstKind(tool, {"frost", "scratch", "cut"}, &bones), "scratch");
  ASSERT_EQ(bones.size(), 3u);
  // No kind fits, so the bones left from the call before must be cleared too.
  EXPECT_EQ(RandomBones::firstKind(tool, {"frost", "hit"}, &bones), "");
  EXPECT_TRUE(bones.empty());

  RandomBones::Bones scratches = tool.findBones("scratch");
  // Asking for 5 of three bones gives three; the repeated draws give a duplicate the chance to
  // show.
  for (int count : {0, 1, 2, 3, 5}) {
    for (int draw = 0; draw < 20; ++draw) {
      RandomBones::Bones picked = RandomBones::pick(scratches, count);
      ASSERT_EQ(picked.size(), static_cast<std::size_t>(std::min(count, 3))) << count;
      std::set<engine::skeleton::Bone*> distinct(picked.begin(), picked.end());
      EXPECT_EQ(distinct.size(), picked.size()) << "at most one mark per bone";
    }
  }
  std::set<int> seen;
  // Both ends belong to the range, and 200 draws make a missed value very unlikely.
  for (int draw = 0; draw < 200; ++draw) seen.insert(RandomBones::between(2, 4));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

}  // namespace
