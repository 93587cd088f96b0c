#include "engine/skeleton/AnimationJson.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/JsonFields.h"

namespace engine::skeleton {
namespace {

// "stepped"; [cx1, cy1, cx2, cy2] (further numbers are ignored); or cx1 with "c2", "c3", "c4".
Curve readCurve(const Json::Value& key) {
  const Json::Value* curve = json::member(key, "curve");
  if (!curve) return Curve::linear();
  if (curve->isString()) return curve->asString() == "stepped" ? Curve::stepped() : Curve::linear();
  if (curve->isArray() && curve->size() >= 4) {
    return Curve::bezier(json::toFloat((*curve)[0], 0), json::toFloat((*curve)[1], 0),
                         json::toFloat((*curve)[2], 1), json::toFloat((*curve)[3], 1));
  }
  // Here "curve" is itself the first number, so a key with just "curve": 0.25 gives the control
  // points (0.25, 0) and (1, 1).
  if (curve->isNumeric()) {
    return Curve::bezier(json::toFloat(*curve, 0), json::number(key, "c2", 0),
                         json::number(key, "c3", 1), json::number(key, "c4", 1));
  }
  // Anything unrecognised, such as an array of fewer than four entries, falls back to linear.
  return Curve::linear();
}

// The keys of a timeline in ascending time (files are written in order; this makes sure).
std::vector<const Json::Value*> sortedKeys(const Json::Value& keys) {
  std::vector<const Json::Value*> sorted;
  if (!keys.isArray()) return sorted;
  for (const Json::Value& key : keys) {
    if (key.isObject()) sorted.push_back(&key);
  }
  // The sort is stable, so keys sharing a time keep their file order. A key without a time counts
  // as time 0.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Json::Value* a, const Json::Value* b) {
    return json::number(*a, "time", 0) < json::number(*b, "time", 0);
  });
  return sorted;
}

float keyTime(const Json::Value& key) { return json::number(key, "time", 0); }

}  // namespace

void AnimationJson::readAll(const Json::Value& animations) {
  if (!animations.isObject()) return;
  for (auto it = animations.begin(); it != animations.end(); ++it) {
    if (auto animation = read(it.name(), *it)) data_->animations.push_back(std::move(animation));
  }
}

std::unique_ptr<Animation> AnimationJson::read(const std::string& name, const Json::Value& map) {
  // Shared by the section readers through noteEnd, so it must start afresh or a short animation
  // would inherit the length of a longer one read before it.
  duration_ = 0;
  auto animation = std::make_unique<Animation>(name, 0);
  Animation& building = *animation;
  if (const Json::Value* bones = json::member(map, "bones")) readBoneTimelines(*bones, building);
  if (const Json::Value* slots = json::member(map, "slots")) readSlotTimelines(*slots, building);
  if (const Json::Value* events = json::member(map, "events")) readEventKeys(*events, building);
  const Json::Value* drawOrder = json::member(map, "drawOrder");
  if (!drawOrder) drawOrder = json::member(map, "draworder");
  if (drawOrder) readDrawOrder(*drawOrder, building);
  animation->setDuration(duration_);  // the end of its last key
  return animation;
}

void AnimationJson::readBoneTimelines(const Json::Value& bones, Animation& animation) {
  if (!bones.isObject()) return;
  struct Kind { const char* key; BoneTimeline::Kind kind; float fallback; float scale; };
  const Kind kinds[] = {{"rotate", BoneTimeline::Kind::Rotate, 0, 1},
                        {"translate", BoneTimeline::Kind::Translate, 0, scale_},
                        {"scale", BoneTimeline::Kind::Scale, 1, 1}};
  for (auto bone = bones.begin(); bone != bones.end(); ++bone) {
    const int boneIndex = data_->findBoneIndex(bone.name());
    if (boneIndex < 0) {
      MB_LOGW("skeleton", "animation %s: no bone %s", animation.name().c_str(), bone.name().c_str());
      continue;
    }
    for (const Kind& kind : kinds) {
      const Json::Value* keys = json::member(*bone, kind.key);
      if (!keys) continue;
      BoneTimeline timeline(kind.kind, boneIndex);
      for (const Json::Value* key : sortedKeys(*keys)) {
        const float first = kind.kind == BoneTimeline::Kind::Rotate
                                ? json::number(*key, "angle", json::number(*key, "value", 0))
                                : json::number(*key, "x", kind.fallback) * kind.scale;
        const float second = json::number(*key, "y", kind.fallback) * kind.scale;
        timeline.addFrame(keyTime(*key), first, second, readCurve(*key));
      }
      noteEnd(timeline.duration());
      animation.addBoneTimeline(timeline);
    }
  }
}

void AnimationJson::readSlotTimelines(const Json::Value& slots, Animation& animation) {
  if (!slots.isObject()) return;
  for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
    const int slotIndex = data_->findSlotIndex(slot.name());
    if (slotIndex < 0) {
      MB_LOGW("skeleton", "animation %s: no slot %s", animation.name().c_str(), slot.name().c_str());
      continue;
    }
    if (const Json::Value* keys = json::member(*slot, "attachment")) {
      auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
      for (const Json::Value* key : sortedKeys(*keys)) {
        timeline->addFrame(keyTime(*key), json::text(*key, "name"));
      }
      noteEnd(timeline->duration());
      animation.addTimeline(std::move(timeline));
    }
    if (const Json::Value* keys = json::member(*slot, "color")) {
      auto timeline = std::make_unique<ColorTimeline>(slotIndex);
      for (const Json::Value* key : sortedKeys(*keys)) {
        timeline->addFrame(keyTime(*key), json::color(*key, "color"), readCurve(*key));
      }
      noteEnd(timeline->duration());
      animation.addTimeline(std::move(timeline));
    }
  }
}

void AnimationJson::readEventKeys(const Json::Value& keys, Animation& animation) {
  for (const Json::Value* key : sortedKeys(keys)) {
    const EventData* event = data_->findEvent(json::text(*key, "name"));
    if (!event) {
      MB_LOGW("skeleton", "animation %s: unknown event", animation.name().c_str());
      continue;
    }
    // The event's own definition supplies whatever the key leaves out, so a key needs to carry
    // just the values that differ.
    animation.events().addKey(keyTime(*key), *event, json::integer(*key, "int", event->intValue),
                              json::number(*key, "float", event->floatValue),
                              json::text(*key, "string", event->stringValue));
    // Reached by known events only, so a skipped key does not lengthen the animation.
    noteEnd(keyTime(*key));
  }
}

// A key lists only the slots that moved ({"slot", "offset"} in ascending slot order); the other
// slots keep their setup order in the places left.
void AnimationJson::readDrawOrder(const Json::Value& keys, Animation& animation) {
  const int slotCount = static_cast<int>(data_->slots.size());
  auto timeline = std::make_unique<DrawOrderTimeline>();
  for (const Json::Value* key : sortedKeys(keys)) {
    const Json::Value* offsets = json::member(*key, "offsets");
    // Stays empty for a key without an offsets array; otherwise it becomes a full permutation,
    // with order[place] naming the slot drawn there.
    std::vector<int> order;
    if (offsets && offsets->isArray()) {
      // -1 marks a place not yet taken.
      order.assign(slotCount, -1);
      std::vector<int> unchanged;
      // The next setup slot not yet dealt with. Slots passed over go to unchanged, in ascending
      // order.
      int original = 0;
      bool valid = true;
      for (const Json::Value& offset : *offsets) {
        const int slot = data_->findSlotIndex(json::text(offset, "slot"));
        const long target = static_cast<long>(slot) + json::integer(offset, "offset", 0);
        // A slot below original is unknown (-1), repeated or out of ascending order. The range
        // tests come before order[target] is read, because the target is an index computed from
        // the file.
        valid = slot >= original && target >= 0 && target < slotCount && order[target] < 0;
        if (!valid) break;
        while (original < slot) unchanged.push_back(original++);
        order[target] = original++;
      }
      while (original < slotCount) unchanged.push_back(original++);
      // Filling from the back gives the highest free place to the highest unmoved slot, which
      // keeps their setup order. With four slots and slot 0 moved by 2, order starts as -1, -1, 0,
      // -1 and unchanged as 1, 2, 3; the result is 1, 2, 0, 3.
      for (int i = slotCount - 1; valid && i >= 0; --i) {
        if (order[i] >= 0) continue;
        if (unchanged.empty()) valid = false; else order[i] = unchanged.back(), unchanged.pop_back();
      }
      if (!valid) {
        MB_LOGW("skeleton", "animation %s: draw order key out of range", animation.name().c_str());
        // Drops this one key; the other keys of the timeline are still read.
        continue;
      }
    }
    timeline->addFrame(keyTime(*key), std::move(order));
  }
  noteEnd(timeline->duration());
  animation.addTimeline(std::move(timeline));
}

}  // namespace engine::skeleton
