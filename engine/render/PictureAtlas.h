#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

// Where pictures packed into shared atlas pages live, so that the sprites of one screen share a
// texture and batch into few draw calls while code still names every picture by its own path.
//
// The index (kIndexFile, when the resource tree has one) names one sprite atlas per page whose
// frames are named by the pictures' paths. A picture that no page holds is a texture of its own.
// Pages load as textures of the texture cache when a sprite first needs them, and go with the
// cache's unused textures. The index is read on first use and again when the resource root
// changes. Main thread only.
class PictureAtlas {
 public:
  static constexpr const char* kIndexFile = "atlas/pictures.plist";

  struct Place {
    std::string page;  // the page picture's path
    AtlasFrame frame;  // the picture's rectangle in the page; untrimmed size = picture size
  };

  static PictureAtlas& instance();
  static void destroyInstance();

  const Place* find(const std::string& picture);  // null when no page holds the picture
  // The file whose texture shows the picture: its page, or the picture itself.
  std::string textureFileOf(const std::string& picture);
  // The picture on its texture (autoreleased); null when it cannot be read.
  SpriteFrame* frameOf(const std::string& picture);
  // The picture on a texture loaded from textureFileOf(picture) (an asynchronous load's result).
  SpriteFrame* frameOn(Texture2D* texture, const std::string& picture);
  std::size_t pictureCount() { return places().size(); }

 private:
  const std::unordered_map<std::string, Place>& places();
  void readIndex();
  void addPage(const std::string& list);
  static SpriteFrame* frameOn(Texture2D* page, const Place& place);

  std::unordered_map<std::string, Place> places_;
  std::string indexRoot_;  // the resource root the index was read from
  bool indexRead_ = false;
};

}  // namespace engine
