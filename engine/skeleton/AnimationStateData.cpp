/*
 * Keeps cross-fade times per pair of animations: names are resolved when a time is set, and the
 * map is keyed by the animations' addresses.
 */
#include "engine/skeleton/AnimationStateData.h"

#include <string>

#include "engine/base/Log.h"

namespace engine::skeleton {

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float duration) {
  const Animation* fromAnimation = data_->findAnimation(from);
  const Animation* toAnimation = data_->findAnimation(to);
  if (!fromAnimation || !toAnimation) {
    MB_LOGW("skeleton", "mix between unknown animations %s and %s", std::string(from).c_str(),
            std::string(to).c_str());
    return false;
  }
  setMix(*fromAnimation, *toAnimation, duration);
  return true;
}

void AnimationStateData::setMix(const Animation& from, const Animation& to, float duration) {
  // The pair is ordered: a time set from walk to run says nothing about run to walk. Setting a
  // pair again replaces its time.
  mixes_[{&from, &to}] = duration;
}

float AnimationStateData::mix(const Animation* from, const Animation* to) const {
  const auto found = mixes_.find({from, to});
  return found == mixes_.end() ? defaultMix : found->second;
}

}  // namespace engine::skeleton
