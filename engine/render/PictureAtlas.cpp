/*
 * Maps a picture's path to the atlas page that holds it and makes sprite frames from either the
 * page or the picture's own file. Lookups go through find, which shortens the path to its place in
 * the resource tree and asks places(), where the index is read on first use or after the resource
 * root has changed. frameOf loads the texture itself; for an asynchronous load, textureFileOf
 * names the file to load and frameOn turns the resulting texture into a frame.
 */
#include "engine/render/PictureAtlas.h"

#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "PictureAtlas";

std::unique_ptr<PictureAtlas>& atlasInstance() {
  static std::unique_ptr<PictureAtlas> atlas;
  return atlas;
}

// Index keys are paths inside the resource tree; callers may give them with the root in front.
std::string treePath(const std::string& picture) {
  const std::string& root = FileUtils::getInstance()->getResourceRoot();
  // The picture must be longer than the root, which also makes picture[root.size()] below a valid
  // character. With root "/res", "/res/ui/a.png" becomes "ui/a.png".
  bool underRoot = !root.empty() && picture.size() > root.size() && picture.compare(0, root.size(), root) == 0;
  if (!underRoot) return picture;
  std::size_t start = root.size() + (picture[root.size()] == '/' ? 1 : 0);
  return picture.substr(start);
}

}  // namespace

PictureAtlas& PictureAtlas::instance() {
  if (!atlasInstance()) atlasInstance() = std::make_unique<PictureAtlas>();
  return *atlasInstance();
}

void PictureAtlas::destroyInstance() { atlasInstance().reset(); }

const std::unordered_map<std::string, PictureAtlas::Place>& PictureAtlas::places() {
  if (!indexRead_ || indexRoot_ != FileUtils::getInstance()->getResourceRoot()) readIndex();
  return places_;
}

void PictureAtlas::readIndex() {
  places_.clear();
  // Set before the early returns, so a missing or unusable index is remembered as empty and not
  // read again on every lookup.
  indexRead_ = true;
  indexRoot_ = FileUtils::getInstance()->getResourceRoot();
  if (!FileUtils::getInstance()->isFileExist(kIndexFile)) return;  // a tree of single pictures
  std::optional<PlistDictionary> index = Plist::readDictionary(kIndexFile);
  const PlistArray* pages = index ? index->getArray("pages") : nullptr;
  if (!pages) {
    MB_LOGW(kTag, "%s names no pages: every picture is its own texture", kIndexFile);
    return;
  }
  for (const PlistValue& page : *pages) addPage(page.asString());
}

void PictureAtlas::addPage(const std::string& list) {
  std::optional<PlistDictionary> atlas = Plist::readDictionary(list);
  if (!atlas) return;  // logged by the reader; its pictures stay single
  std::string page = SpriteFrameCache::pictureOfAtlas(list, *atlas);
  for (AtlasFrame& frame : SpriteFrameCache::readAtlasFrames(*atlas)) {
    // The name is copied first because the frame, with its own name, is moved into the map on the
    // next line. If two pages hold the same name, the page added last wins.
    std::string name = frame.name;
    places_[name] = {page, std::move(frame)};
  }
}

// The pointer leads into places_, so it holds only until the index is read again, which a later
// lookup does once the resource root has changed.
const PictureAtlas::Place* PictureAtlas::find(const std::string& picture) {
  const auto& all = places();
  auto found = all.find(treePath(picture));
  return found == all.end() ? nullptr : &found->second;
}

std::string PictureAtlas::textureFileOf(const std::string& picture) {
  const Place* place = find(picture);
  return place ? place->page : picture;
}

// A page that cannot be read leaves its pictures to their own files (logged by the cache).
SpriteFrame* PictureAtlas::frameOf(const std::string& picture) {
  TextureCache& cache = TextureCache::instance();
  // A place whose page fails to load falls through to the picture's own file below.
  if (const Place* place = find(picture))
    if (Texture2D* page = cache.addImage(place->page)) return frameOn(page, *place);
  Texture2D* own = cache.addImage(picture);
  return own ? SpriteFrame::create(own, Rect{{0, 0}, own->contentSize()}) : nullptr;
}

// Looks the picture up again, so the texture must be the one textureFileOf named: a packed
// picture's rectangle is measured in its page. A picture without a place gets the whole texture.
SpriteFrame* PictureAtlas::frameOn(Texture2D* texture, const std::string& picture) {
  if (!texture) return nullptr;
  const Place* place = find(picture);
  return place ? frameOn(texture, *place) : SpriteFrame::create(texture, Rect{{0, 0}, texture->contentSize()});
}

SpriteFrame* PictureAtlas::frameOn(Texture2D* page, const Place& place) {
  const AtlasFrame& f = place.frame;
  // Rotation, offset and original size are passed along with the rectangle, so a picture stored
  // turned or trimmed in the page is still shown as the full picture.
  return SpriteFrame::create(page, f.rect, f.rotated, f.offset, f.originalSize);
}

}  // namespace engine
