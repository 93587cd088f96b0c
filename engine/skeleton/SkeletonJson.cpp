/*
 * Turns skeleton JSON into a SkeletonData. The static entry points open the atlas and build a
 * reader; the file and text entry points both end in readSkeletonData, which parses the text and
 * passes the tree to readRoot. Sections are read in order of dependence, because slots look up
 * bones and skins look up slots among what is already in the data. A fault in bones or slots goes
 * through fail and ends the read, while an unusable slot entry in a skin or an unusable attachment
 * is skipped.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationJson.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/Owned.h"
#include "engine/skeleton/TextFile.h"

namespace engine::skeleton {
namespace {

// A non-empty "transform" decides alone, and an unknown word there means Normal. Only when it is
// empty do the two inherit flags count: inheritRotation false with inheritScale left at true gives
// NoRotation, both false give OnlyTranslation.
TransformMode readTransformMode(const Json::Value& bone) {
  const std::string mode = json::text(bone, "transform");
  if (mode == "onlyTranslation") return TransformMode::OnlyTranslation;
  if (mode == "noRotationOrReflection") return TransformMode::NoRotation;
  if (mode == "noScale" || mode == "noScaleOrReflection") return TransformMode::NoScale;
  if (!mode.empty()) return TransformMode::Normal;
  const bool rotation = json::boolean(bone, "inheritRotation", true);
  const bool scale = json::boolean(bone, "inheritScale", true);
  if (!rotation && !scale) return TransformMode::OnlyTranslation;
  if (!rotation) return TransformMode::NoRotation;
  return scale ? TransformMode::Normal : TransformMode::NoScale;
}

// An unknown or absent blend draws as Normal.
BlendMode readBlendMode(const Json::Value& slot) {
  const std::string blend = json::text(slot, "blend");
  if (blend == "additive") return BlendMode::Additive;
  if (blend == "multiply") return BlendMode::Multiply;
  if (blend == "screen") return BlendMode::Screen;
  return BlendMode::Normal;
}

}  // namespace

// Returns false so that a reader can leave with "return fail(...)". Parser messages may span
// lines, so "a\nb\n" is stored and logged as "a b".
bool SkeletonJson::fail(std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');  // one log line
  while (!message.empty() && message.back() == ' ') message.pop_back();
  error_ = std::move(message);
  MB_LOGW("skeleton", "skeleton data not read: %s", error_.c_str());
  return false;
}

RefPtr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view text) {
  // A reader can be used again, so error() must not keep the message of an earlier read.
  error_.clear();
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string parseError;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &parseError)) {
      fail("not JSON: " + parseError);
      return nullptr;
    }
    // The RefPtr releases the half-filled data when readRoot gives up or throws, so a caller sees
    // complete data or null.
    RefPtr<SkeletonData> data = makeOwned<SkeletonData>();
    return readRoot(root, *data) ? data : nullptr;
  } catch (const std::exception& exception) {  // the JSON library's own faults
    fail(exception.what());
    return nullptr;
  }
}

RefPtr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    fail("cannot read " + path);
    return nullptr;
  }
  RefPtr<SkeletonData> data = readSkeletonData(text);
  // The line written by fail does not name the file, so this one adds it.
  if (!data) MB_LOGW("skeleton", "in %s", path.c_str());
  return data;
}

// The reader and its loader end with this call, so error() is out of the caller's reach and the
// log alone tells why null came back. The caller must hold the atlas during the read; the data
// takes its own reference only once it has been read.
RefPtr<SkeletonData> SkeletonJson::readWithAtlas(const std::string& skeletonPath, Atlas& atlas,
                                                 float scale) {
  AtlasAttachmentLoader loader(atlas);
  RefPtr<SkeletonData> data = SkeletonJson(loader, scale).readSkeletonDataFile(skeletonPath);
  if (data) data->atlas = &atlas;
  return data;
}

RefPtr<SkeletonData> SkeletonJson::readFiles(const std::string& skeletonPath,
                                             const std::string& atlasPath, float scale,
                                             const Atlas::PageLoader& loader) {
  RefPtr<Atlas> atlas = Atlas::readFile(atlasPath, loader);
  if (!atlas) {  // bones and animations still work; the attachments draw nothing
    MB_LOGW("skeleton", "no atlas %s for %s", atlasPath.c_str(), skeletonPath.c_str());
    atlas = makeOwned<Atlas>();
  }
  // The local reference keeps the atlas alive until the data holds it.
  return readWithAtlas(skeletonPath, *atlas, scale);
}

bool SkeletonJson::readRoot(const Json::Value& root, SkeletonData& data) {
  if (!root.isObject()) return fail("the top level is not an object");
  if (const Json::Value* info = json::member(root, "skeleton")) {
    data.hash = json::text(*info, "hash");
    data.version = json::text(*info, "spine");
    data.width = json::number(*info, "width", 0);
    data.height = json::number(*info, "height", 0);
  }
  // Bones are the one required section; the others may be absent.
  const Json::Value* bones = json::member(root, "bones");
  // When readBones fails it has already set the message, so fail is called here only for a missing
  // section.
  if (!bones || !readBones(*bones, data)) return bones ? false : fail("no bones");
  if (const Json::Value* slots = json::member(root, "slots"); slots && !readSlots(*slots, data)) {
    return false;
  }
  // Skins need the finished slot list, since their attachments are filed under slot indices.
  if (const Json::Value* skins = json::member(root, "skins")) readSkins(*skins, data);
  if (const Json::Value* events = json::member(root, "events")) readEvents(*events, data);
  // Animations come last, when the bones, slots, skins and events in the data are complete.
  if (const Json::Value* animations = json::member(root, "animations")) {
    AnimationJson(data, scale_).readAll(*animations);
  }
  return true;
}

// A parent is looked up among the bones read so far, which forces parents before children and
// rules out cycles. For root, then arm with parent root, arm gets index 1 and parentIndex 0; in
// the reverse order the read fails.
bool SkeletonJson::readBones(const Json::Value& bones, SkeletonData& data) {
  if (!bones.isArray() || bones.empty()) return fail("no bones");
  for (const Json::Value& map : bones) {
    BoneData bone;
    bone.name = json::text(map, "name");
    // The index is the position the bone is about to take in the list, so it must be taken before
    // the push_back.
    bone.index = static_cast<int>(data.bones.size());
    if (bone.name.empty()) return fail("a bone without a name");
    const std::string parent = json::text(map, "parent");
    if (!parent.empty() && (bone.parentIndex = data.findBoneIndex(parent)) < 0) {
      return fail("bone " + bone.name + " names an unknown parent " + parent);
    }
    // Only lengths and positions take the scale: at scale 0.5 a length of 10 becomes 5. Rotation
    // and the bone's own scale factors do not depend on units.
    bone.length = json::number(map, "length", 0) * scale_;
    bone.x = json::number(map, "x", 0) * scale_;
    bone.y = json::number(map, "y", 0) * scale_;
    bone.rotation = json::number(map, "rotation", 0);
    bone.scaleX = json::number(map, "scaleX", 1);
    bone.scaleY = json::number(map, "scaleY", 1);
    bone.transformMode = readTransformMode(map);
    data.bones.push_back(std::move(bone));
  }
  return true;
}

bool SkeletonJson::readSlots(const Json::Value& slots, SkeletonData& data) {
  if (!slots.isArray()) return fail("slots are not a list");
  for (const Json::Value& map : slots) {
    SlotData slot;
    slot.name = json::text(map, "name");
    slot.index = static_cast<int>(data.slots.size());
    const std::string bone = json::text(map, "bone");
    // A slot with no bone fails like one with an unknown bone: readBones accepts no nameless bone,
    // so the lookup gives -1.
    if ((slot.boneIndex = data.findBoneIndex(bone)) < 0) {
      return fail("slot " + slot.name + " names an unknown bone " + bone);
    }
    slot.color = json::color(map, "color");
    // Kept as a name, because the skins that hold the attachments are read later.
    slot.attachmentName = json::text(map, "attachment");
    slot.blendMode = readBlendMode(map);
    data.slots.push_back(std::move(slot));
  }
  return true;
}

// Either {"skinName": {slots}} or [{"name": "skinName", "attachments": {slots}}].
void SkeletonJson::readSkins(const Json::Value& skins, SkeletonData& data) {
  if (skins.isArray()) {
    for (const Json::Value& skin : skins) {
      const Json::Value* attachments = json::member(skin, "attachments");
      // A skin without attachments is still added, empty: the null value passed instead is not an
      // object, so readSkin skips its slot loop.
      readSkin(json::text(skin, "name"), attachments ? *attachments : Json::Value(), data);
    }
  } else if (skins.isObject()) {
    // The JSON library iterates an object's members sorted by key, so here the skins do not keep
    // their order in the file, as they do in the list form.
    for (auto it = skins.begin(); it != skins.end(); ++it) readSkin(it.name(), *it, data);
  }
}

void SkeletonJson::readSkin(const std::string& name, const Json::Value& slots, SkeletonData& data) {
  auto skin = std::make_unique<Skin>(name);
  if (slots.isObject()) {
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
      const int slotIndex = data.findSlotIndex(slot.name());
      // A skin entry for an unknown slot, or one that is not an object, costs only that entry and
      // not the whole skeleton.
      if (slotIndex < 0 || !slot->isObject()) {
        MB_LOGW("skeleton", "skin %s: no slot %s", name.c_str(), slot.name().c_str());
        continue;
      }
      for (auto entry = slot->begin(); entry != slot->end(); ++entry) {
        // Null means the attachment was left out; it must not enter the skin, whose
        // forEachAttachment dereferences every entry.
        if (auto attachment = readAttachment(*skin, entry.name(), *entry)) {
          skin->addAttachment(slotIndex, entry.name(), std::move(attachment));
        }
      }
    }
  }
  // Taken before the move below empties the unique_ptr; the Skin itself stays at the same address.
  if (name == "default") data.defaultSkin = skin.get();
  data.skins.push_back(std::move(skin));
}

// The attachment keeps its key as its name; the region comes from "path", else "name", else the
// key.
std::unique_ptr<Attachment> SkeletonJson::readAttachment(const Skin& skin, const std::string& name,
                                                         const Json::Value& map) {
  // An attachment without a type is a region. Types other than the two handled here are dropped
  // with a debug line.
  const std::string type = json::text(map, "type", "region");
  if (type == "region") return readRegion(skin, name, map);
  if (type == "boundingbox") return readBoundingBox(skin, name, map);
  MB_LOGD("skeleton", "attachment %s: type %s is not shown", name.c_str(), type.c_str());
  return nullptr;
}

std::unique_ptr<Attachment> SkeletonJson::readRegion(const Skin& skin, const std::string& name,
                                                     const Json::Value& map) {
  // For the key "hand" with a name "hand-open" and no path, the region looked up is "hand-open",
  // while the attachment is still called "hand".
  const std::string path = json::text(map, "path", json::text(map, "name", name));
  auto region = loader_->newRegionAttachment(skin.name(), name, path);
  if (!region) return nullptr;
  region->x = json::number(map, "x", 0) * scale_;
  region->y = json::number(map, "y", 0) * scale_;
  region->rotation = json::number(map, "rotation", 0);
  region->scaleX = json::number(map, "scaleX", 1);
  region->scaleY = json::number(map, "scaleY", 1);
  // A missing size counts as 32 units before scaling, so at scale 0.5 it becomes 16.
  region->width = json::number(map, "width", 32) * scale_;
  region->height = json::number(map, "height", 32) * scale_;
  region->color = json::color(map, "color");
  // Called last so that it works from the final position, rotation, scale and size.
  region->updateOffset();
  return region;
}

// Only vertices in bone space (two numbers per vertex) are read; weighted boxes are left out.
std::unique_ptr<Attachment> SkeletonJson::readBoundingBox(const Skin& skin, const std::string& name,
                                                          const Json::Value& map) {
  const Json::Value* vertices = json::member(map, "vertices");
  const int count = json::integer(map, "vertexCount", 0);
  // Four vertices need exactly 8 numbers; any other length is taken as weighted or malformed. The
  // test for count <= 0 comes first, because a negative count would wrap in the unsigned product.
  if (!vertices || !vertices->isArray() || count <= 0 || vertices->size() != 2u * count) {
    MB_LOGD("skeleton", "bounding box %s: weighted or malformed, left out", name.c_str());
    return nullptr;
  }
  auto box = loader_->newBoundingBoxAttachment(skin.name(), name);
  if (!box) return nullptr;
  for (const Json::Value& value : *vertices) box->vertices.push_back(json::toFloat(value, 0) * scale_);
  return box;
}

void SkeletonJson::readEvents(const Json::Value& events, SkeletonData& data) {
  // Events in any other form are ignored and the read goes on without them.
  if (!events.isObject()) return;
  for (auto it = events.begin(); it != events.end(); ++it) {
    auto event = std::make_unique<EventData>();
    event->name = it.name();
    event->intValue = json::integer(*it, "int", 0);
    event->floatValue = json::number(*it, "float", 0);
    event->stringValue = json::text(*it, "string");
    data.events.push_back(std::move(event));
  }
}

}  // namespace engine::skeleton
