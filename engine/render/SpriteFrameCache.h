#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class PlistDictionary;

// One frame of an atlas as the property list describes it (see SpriteFrame for the meanings).
struct AtlasFrame {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
  std::vector<std::string> aliases;  // further names of the same frame
};

// Sprite frames by name, filled from property-list atlases (formats 0 to 3, docs/formats/
// sprite-atlas.md). Main thread only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  static void destroyInstance();

  // The atlas's picture is the metadata's texture file beside the list, or else the list's
  // name with ".png". A list already read is not read again. False with a log line when the
  // list or its picture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // Adds every frame of a parsed atlas; returns how many.
  int addSpriteFramesWithDictionary(const PlistDictionary& atlas, Texture2D* texture);
  // The frames of a parsed atlas, in file order; entries of an unknown layout are skipped with a
  // log line.
  static std::vector<AtlasFrame> readAtlasFrames(const PlistDictionary& atlas);
  // The atlas's picture, as addSpriteFramesWithFile(plist) finds it.
  static std::string pictureOfAtlas(const std::string& plist, const PlistDictionary& atlas);
  void removeSpriteFramesFromFile(const std::string& plist);

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // replaces that name
  SpriteFrame* spriteFrameByName(const std::string& name) const;    // null when absent
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();  // frames that nothing but the cache holds
  std::size_t frameCount() const { return frames_.size(); }

 private:
  void forgetListsMissingFrames();
  static Texture2D* pictureNamed(const std::string& file, const std::string& plist);
  bool addFramesOfFile(const std::string& plist, const PlistDictionary& atlas, Texture2D* texture);
  void addFrames(const std::vector<AtlasFrame>& frames, Texture2D* texture,
                 std::vector<std::string>* names);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_map<std::string, std::vector<std::string>> framesOfFile_;  // names per list read
};

}  // namespace engine
