/*
 * Turns property-list atlases into named sprite frames and remembers which names each list
 * brought. The file loaders first look in framesOfFile_ for the list, then parse it, settle on a
 * texture and go through readAtlasFrames and addFrames into frames_. Removals have to keep the two
 * maps in step: a list recorded in framesOfFile_ is not read again, so a record that outlived its
 * frames would keep them from coming back.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteFrameCache";

// Holding a pointer rather than the cache itself lets destroyInstance empty it and a later
// instance() build a fresh cache; references taken before that are then dangling.
std::unique_ptr<SpriteFrameCache>& cacheInstance() {
  static std::unique_ptr<SpriteFrameCache> cache;
  return cache;
}

// The numbers of "{x,y}" or "{{x,y},{w,h}}", in order.
std::vector<float> numbersOf(const std::string& text) {
  // Whatever strtof cannot start a number at, such as a brace or comma, is stepped over one
  // character at a time, so "{{2,3},{10,20}}" gives 2, 3, 10, 20 and nesting plays no part. Each
  // pass moves p forward, which ends the loop.
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    float value = std::strtof(p, &end);
    if (end != p) {
      numbers.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

Vec2 pointOf(const std::string& text) {
  std::vector<float> n = numbersOf(text);
  // Text with fewer than two numbers, empty text included, gives a default point instead of an
  // error; rectOf does the same below four.
  return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

Size sizeOf(const std::string& text) {
  Vec2 p = pointOf(text);
  return {p.x, p.y};
}

Rect rectOf(const std::string& text) {
  std::vector<float> n = numbersOf(text);
  return n.size() >= 4 ? Rect{n[0], n[1], n[2], n[3]} : Rect{};
}

float real(const PlistDictionary& d, const char* key) { return static_cast<float>(d.getReal(key)); }

// One frame entry in the layout of its format; none for an unknown format.
std::optional<AtlasFrame> frameOf(const std::string& name, const PlistDictionary& entry, int format) {
  AtlasFrame frame{name, {}, false, {}, {}, {}};
  switch (format) {
    case 0:
      frame.rect = {real(entry, "x"), real(entry, "y"), real(entry, "width"), real(entry, "height")};
      frame.offset = {real(entry, "offsetX"), real(entry, "offsetY")};
      // The sign of the original size is dropped here: an originalWidth of -64 is taken as 64.
      frame.originalSize = {std::abs(real(entry, "originalWidth")), std::abs(real(entry, "originalHeight"))};
      return frame;
    case 1:
    case 2:
      frame.rect = rectOf(entry.getString("frame"));
      // Formats 1 and 2 share their keys, but rotation is read only in format 2; a "rotated" key
      // in a format 1 list has no effect.
      frame.rotated = format == 2 && entry.getBool("rotated");
      frame.offset = pointOf(entry.getString("offset"));
      frame.originalSize = sizeOf(entry.getString("sourceSize"));
      return frame;
    case 3:
      // Only the origin comes from textureRect. The size is taken from spriteSize, because
      // SpriteFrame wants the picture's own width and height even when it is stored turned.
      frame.rect = {rectOf(entry.getString("textureRect")).origin, sizeOf(entry.getString("spriteSize"))};
      frame.rotated = entry.getBool("textureRotated");
      frame.offset = pointOf(entry.getString("spriteOffset"));
      frame.originalSize = sizeOf(entry.getString("spriteSourceSize"));
      if (const PlistArray* aliases = entry.getArray("aliases"))
        for (const PlistValue& alias : *aliases) frame.aliases.push_back(alias.asString());
      return frame;
    default:
      return std::nullopt;
  }
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  // The slash is kept, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
  // "menu.plist" gives an empty string.
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
  std::size_t dot = path.find_last_of('.');
  std::size_t slash = path.find_last_of('/');
  // A dot counts only after the last slash: "ui/menu.plist" becomes "ui/menu.png", while
  // "v1.2/menu" has its dot in the folder and becomes "v1.2/menu.png".
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  if (!cacheInstance()) cacheInstance() = std::make_unique<SpriteFrameCache>();
  return *cacheInstance();
}

void SpriteFrameCache::destroyInstance() { cacheInstance().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  if (framesOfFile_.count(plist)) return true;
  std::optional<PlistDictionary> atlas = Plist::readDictionary(plist);
  if (!atlas) return false;
  return addFramesOfFile(plist, *atlas, pictureNamed(pictureOfAtlas(plist, *atlas), plist));
}

std::string SpriteFrameCache::pictureOfAtlas(const std::string& plist, const PlistDictionary& atlas) {
  std::string picture;
  if (const PlistDictionary* metadata = atlas.getDictionary("metadata"))
    picture = metadata->getString("textureFileName");
  // The metadata's name is relative to the list's folder, but the fallback keeps the whole path of
  // the list, so no folder is added to it.
  return picture.empty() ? withPngExtension(plist) : folderOf(plist) + picture;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  if (framesOfFile_.count(plist)) return true;
  std::optional<PlistDictionary> atlas = Plist::readDictionary(plist);
  // The texture file is used as given, without the list's folder. The && stops before the atlas is
  // dereferenced or the picture loaded when the list could not be read.
  return atlas && addFramesOfFile(plist, *atlas, pictureNamed(textureFile, plist));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (framesOfFile_.count(plist)) return true;
  std::optional<PlistDictionary> atlas = Plist::readDictionary(plist);
  return atlas && addFramesOfFile(plist, *atlas, texture);
}

Texture2D* SpriteFrameCache::pictureNamed(const std::string& file, const std::string& plist) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  if (!texture) MB_LOGW(kTag, "no picture %s for the atlas %s", file.c_str(), plist.c_str());
  return texture;
}

bool SpriteFrameCache::addFramesOfFile(const std::string& plist, const PlistDictionary& atlas,
                                       Texture2D* texture) {
  // Checked before framesOfFile_[plist] creates the record, so a list whose picture failed to load
  // stays unread and a later call tries again.
  if (!texture) return false;
  addFrames(readAtlasFrames(atlas), texture, &framesOfFile_[plist]);
  return true;
}

void SpriteFrameCache::addFrames(const std::vector<AtlasFrame>& frames, Texture2D* texture,
                                 std::vector<std::string>* names) {
  for (const AtlasFrame& f : frames) {
    // The aliases get the same SpriteFrame object as the name, not copies. A name already in the
    // cache is replaced, so the atlas added last wins.
    SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
    addSpriteFrame(frame, f.name);
    for (const std::string& alias : f.aliases) addSpriteFrame(frame, alias);
    if (!names) continue;
    names->push_back(f.name);
    names->insert(names->end(), f.aliases.begin(), f.aliases.end());
  }
}

std::vector<AtlasFrame> SpriteFrameCache::readAtlasFrames(const PlistDictionary& atlas) {
  std::vector<AtlasFrame> result;
  const PlistDictionary* frames = atlas.getDictionary("frames");
  const PlistDictionary* metadata = atlas.getDictionary("metadata");
  // A list without metadata is read as format 0.
  int format = metadata ? static_cast<int>(metadata->getInteger("format")) : 0;
  if (!frames) return result;
  for (const auto& [name, value] : *frames) {
    const PlistDictionary* entry = value.asDictionary();
    std::optional<AtlasFrame> frame = entry ? frameOf(name, *entry, format) : std::nullopt;
    if (frame) result.push_back(std::move(*frame));
    else MB_LOGW(kTag, "frame %s of format %d not understood", name.c_str(), format);
  }
  return result;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const PlistDictionary& atlas, Texture2D* texture) {
  if (!texture) return 0;
  std::vector<AtlasFrame> frames = readAtlasFrames(atlas);
  // No names are recorded, since there is no list to file them under: removeSpriteFramesFromFile
  // cannot find these frames. The count returned is of entries, without their aliases.
  addFrames(frames, texture, nullptr);
  return static_cast<int>(frames.size());
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto found = framesOfFile_.find(plist);
  if (found == framesOfFile_.end()) return;
  for (const std::string& name : found->second) frames_.erase(name);
  // The record goes last because the loop above reads its names through the iterator.
  framesOfFile_.erase(found);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A null frame is ignored and leaves an existing entry of that name in place.
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  // The pointer carries no reference of its own; a caller that keeps it beyond the frame's removal
  // from the cache must retain it.
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
  forgetListsMissingFrames();
}

// A list that lost a frame counts as unread again, so that reading it brings the frame back.
void SpriteFrameCache::forgetListsMissingFrames() {
  std::erase_if(framesOfFile_, [this](const auto& list) {
    // One missing name is enough: a list of a, b and c that lost b is forgotten, while a and c
    // stay in frames_. Reading it again makes new objects for all three.
    return std::any_of(list.second.begin(), list.second.end(),
                       [this](const std::string& name) { return !frames_.count(name); });
  });
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  // Without this, addSpriteFramesWithFile would take the lists as read and return true with no
  // frames in the cache.
  framesOfFile_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
  // Has to follow the erasure, as it finds the affected lists by looking for names absent from
  // frames_.
  forgetListsMissingFrames();
}

}  // namespace engine
