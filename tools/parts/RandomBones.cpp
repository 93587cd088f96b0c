/*
 * Chooses the bones that get marks: firstKind settles the prefix, pick draws from its bones and
 * between gives a random number in a range.
 */
#include "tools/parts/RandomBones.h"

#include <utility>

#include "platform/QVUtils.h"
#include "tools/base/PBase.h"

std::string RandomBones::firstKind(const PBase& tool, const std::vector<std::string>& kinds,
                                   Bones* bones) {
  for (const std::string& kind : kinds) {
    Bones found = tool.findBones(kind);
    if (found.empty()) continue;
    if (bones) *bones = std::move(found);
    return kind;
  }
  if (bones) bones->clear();
  return "";
}

RandomBones::Bones RandomBones::pick(Bones bones, int count) {
  Bones picked;
  while (!bones.empty() && static_cast<int>(picked.size()) < count) {
    long at = QVUtils::randomInt(static_cast<long>(bones.size()));
    picked.push_back(bones[static_cast<std::size_t>(at)]);
    // Taking the drawn bone out prevents repeats; bones is a by-value copy, so the caller's list
    // keeps it.
    bones.erase(bones.begin() + at);
  }
  return picked;
}

int RandomBones::between(int low, int high) {
  // The + 1 makes high reachable: between(2, 4) adds 0, 1 or 2 to 2.
  return low + static_cast<int>(QVUtils::randomInt(high - low + 1));
}
