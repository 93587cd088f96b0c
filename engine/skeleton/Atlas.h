#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine::skeleton {

// One texture of an atlas. Sizes in pixels; 0 until known (from "size" or from the texture).
struct AtlasPage {
  std::string name;  // as written in the atlas
  std::string path;  // directory of the atlas file + name: what the texture loader is given
  int width = 0, height = 0;
  int originX = 0, originY = 0;  // of the page inside its texture (a page packed with others)
  std::string format = "RGBA8888";
  std::string minFilter = "Linear", magFilter = "Linear";
  bool repeatX = false, repeatY = false;
  RefPtr<Texture2D> texture;  // set by the page loader; null when the page could not be loaded
  bool loadTried = false;
};

// A packed picture. x, y: top-left corner in the page (pixels, y down); width, height: the packed
// picture as it shows (before the 90-degree turn of a rotated region); original size and offset
// (from the bottom-left, y up) describe the whitespace stripped around it.
struct AtlasRegion {
  std::string name;
  AtlasPage* page = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  int originalWidth = 0, originalHeight = 0;
  float offsetX = 0, offsetY = 0;
  bool rotate = false;  // stored turned 90 degrees counter-clockwise in the page
  int index = -1;
  float u = 0, v = 0, u2 = 1, v2 = 1;  // texture coordinates, v = 0 at the top row
};

// A text texture atlas (the libGDX format): pages and the regions packed on them.
class Atlas : public Ref {
 public:
  // Loads the page's texture and, when the atlas gave no size, sets the page size. Answers false
  // when the texture could not be loaded.
  using PageLoader = std::function<bool(AtlasPage& page)>;

  // `directory` is put in front of every page name ("" for none; a trailing '/' is added). The
  // default loader is the game's (`loadPageTexture`: main thread only); a null loader leaves the
  // pages for `loadMissingPages`. Null (and a log line) for text without a page.
  static Atlas* createFromText(std::string_view text, const std::string& directory,
                               const PageLoader& loader = defaultLoader());
  static Atlas* createFromFile(const std::string& path, const PageLoader& loader = defaultLoader());
  // The same, not autoreleased, so that a worker thread can read atlases (with a null loader).
  static RefPtr<Atlas> read(std::string_view text, const std::string& directory,
                            const PageLoader& loader);
  static RefPtr<Atlas> readFile(const std::string& path, const PageLoader& loader);
  static PageLoader defaultLoader();

  bool init(std::string_view text, const std::string& directory, const PageLoader& loader);
  // Loads the pages that no loader has tried yet; true when one was loaded, so that the texture
  // coordinates of its regions may have moved (attachments made earlier then need `setRegion` again).
  bool loadMissingPages(const PageLoader& loader = defaultLoader());

  const AtlasRegion* findRegion(std::string_view name) const;
  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
  const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return regions_; }

 private:
  void parse(std::string_view text, const std::string& directory);
  static void computeTextureCoordinates(AtlasRegion& region);

  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<std::unique_ptr<AtlasRegion>> regions_;
};

}  // namespace engine::skeleton
