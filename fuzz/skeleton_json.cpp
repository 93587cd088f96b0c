// Reads arbitrary bytes as a skeleton file, then poses and plays whatever was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

using namespace engine::skeleton;

// A fixed two-region atlas, one region upright and one rotated, so the attachments named in the
// input have something to resolve against.
const char* kAtlas = "p.png\nsize: 64, 64\nhead\n  xy: 0, 0\n  size: 32, 32\n"
                     "arm\n  rotate: true\n  xy: 32, 0\n  size: 16, 32\n";

void play(SkeletonData& data) {
  Skeleton skeleton(data);
  AnimationState state(data);
  int notices = 0;
  state.setListener([&](const StateNotice&) { ++notices; });
  // At most eight animations are played, which bounds the run time for an input that declares
  // many.
  for (std::size_t i = 0; i < data.animations.size() && i < 8; ++i) {
    const Animation& animation = *data.animations[i];
    // Tracks alternate and every third animation loops: i = 3 plays looped on track 1, while the
    // queued copy below goes to track 0 whatever i is.
    state.setAnimation(static_cast<int>(i % 2), animation, i % 3 == 0);
    state.addAnimation(0, animation, false, 0);
    for (int frame = 0; frame < 5; ++frame) {
      // Five steps of 0.37 make 1.85 seconds per animation. The order matters: update advances
      // time, apply poses the bones, and the world transform is computed from that pose.
      state.update(0.37f);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
  }
  for (const auto& skin : data.skins) skeleton.setSkin(skin.get());
  skeleton.flipX = true;
  skeleton.updateWorldTransform();
  (void)skeleton.bounds();
  state.clearTracks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // Read on the first call and kept for later ones, since the text does not change between inputs.
  static const engine::RefPtr<Atlas> atlas = Atlas::read(kAtlas, "", nullptr);
  engine::Log::setMinimumPriority(engine::LogPriority::Error);
  AtlasAttachmentLoader loader(*atlas);
  SkeletonJson reader(loader, 0.5f);
  const engine::RefPtr<SkeletonData> data =
      reader.readSkeletonData(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (data) play(*data);
  return 0;
}
