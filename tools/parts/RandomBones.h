#pragma once

#include <string>
#include <vector>

namespace engine::skeleton {
class Bone;
}
class PBase;

// Random set-up of marks on the patient's numbered bones ("hit1", "hit2", ...).
class RandomBones {
 public:
  using Bones = std::vector<engine::skeleton::Bone*>;

  // The first kind (bone prefix) of kinds that the patient has bones of, and its bones; an empty
  // kind and no bones when it has none of them.
  static std::string firstKind(const PBase& tool, const std::vector<std::string>& kinds, Bones* bones);
  // count different bones drawn at random (all of them, shuffled, when there are fewer).
  static Bones pick(Bones bones, int count);
  // A whole number from low to high, both included.
  static int between(int low, int high);
};
