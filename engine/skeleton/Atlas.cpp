#include "engine/skeleton/Atlas.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Owned.h"
#include "engine/skeleton/TextFile.h"
#include "engine/skeleton/TextureRegistry.h"

namespace engine::skeleton {
namespace {

// Dropping '\r' lets text with Windows line endings parse; a line of blanks gives an empty view,
// which parse takes as the end of a page.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Up to N comma-separated numbers; missing or unreadable ones stay 0. Returns how many were read.
template <std::size_t N>
std::size_t readNumbers(std::string_view value, std::array<float, N>& out) {
  out.fill(0);
  std::size_t count = 0;
  while (count < N && !value.empty()) {
    const auto comma = value.find(',');
    const auto item = trim(value.substr(0, comma));
    float number = 0;
    const auto result = std::from_chars(item.data(), item.data() + item.size(), number);
    // Stops at the first bad item, so "4, x, 6" gives 4, 0, 0 and a count of 1. from_chars also
    // accepts "inf" and "nan", hence the finite check.
    if (result.ec != std::errc() || !std::isfinite(number)) break;
    out[count++] = number;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return count;
}

// Pixel counts are clamped so that later arithmetic cannot overflow.
int toPixels(float value) {
  // Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return static_cast<int>(std::lround(std::fmin(std::fmax(value, -1e6f), 1e6f)));
}

void readPageField(AtlasPage& page, std::string_view key, std::string_view value) {
  std::array<float, 2> numbers;
  if (key == "size") {
    readNumbers(value, numbers);
    page.width = std::max(0, toPixels(numbers[0]));
    page.height = std::max(0, toPixels(numbers[1]));
  } else if (key == "format") {
    page.format = value;
  } else if (key == "filter") {
    const auto comma = value.find(',');
    page.minFilter = trim(value.substr(0, comma));
    // A single name serves both filters: "Nearest" alone sets min and mag alike.
    page.magFilter = comma == std::string_view::npos ? page.minFilter
                                                      : std::string(trim(value.substr(comma + 1)));
  } else if (key == "repeat") {
    page.repeatX = value == "x" || value == "xy";
    page.repeatY = value == "y" || value == "xy";
  }
}

void readRegionPlacement(AtlasRegion& region, std::string_view key, std::string_view value) {
  std::array<float, 4> n;
  const std::size_t count = readNumbers(value, n);
  if (key == "xy") {
    region.x = toPixels(n[0]), region.y = toPixels(n[1]);
  } else if (key == "size") {
    region.width = toPixels(n[0]), region.height = toPixels(n[1]);
  } else if (key == "orig") {
    region.originalWidth = toPixels(n[0]), region.originalHeight = toPixels(n[1]);
  } else if (key == "offset") {
    region.offsetX = n[0], region.offsetY = n[1];
  } else if (key == "bounds" && count == 4) {
    // Needs all four numbers: a shorter list leaves the earlier values alone, whereas a short "xy"
    // or "size" writes zeros for what is missing.
    region.x = toPixels(n[0]), region.y = toPixels(n[1]);
    region.width = toPixels(n[2]), region.height = toPixels(n[3]);
  } else if (key == "offsets" && count == 4) {
    region.offsetX = n[0], region.offsetY = n[1];
    region.originalWidth = toPixels(n[2]), region.originalHeight = toPixels(n[3]);
  }
}

void readRegionField(AtlasRegion& region, std::string_view key, std::string_view value) {
  if (key == "rotate") {
    region.rotate = value == "true" || value == "90";
  } else if (key == "index") {
    std::array<float, 1> n;
    // An unreadable index falls back to -1, the same as a region that gives none.
    region.index = readNumbers(value, n) ? toPixels(n[0]) : -1;
  } else {
    readRegionPlacement(region, key, value);
  }
}

}  // namespace

Atlas::PageLoader Atlas::defaultLoader() { return loadPageTexture; }

Atlas* Atlas::createFromText(std::string_view text, const std::string& directory,
                             const PageLoader& loader) {
  return createAutoreleased<Atlas>(text, directory, loader);
}

Atlas* Atlas::createFromFile(const std::string& path, const PageLoader& loader) {
  RefPtr<Atlas> atlas = readFile(path, loader);
  return atlas ? static_cast<Atlas*>(atlas->autorelease()) : nullptr;
}

RefPtr<Atlas> Atlas::read(std::string_view text, const std::string& directory,
                          const PageLoader& loader) {
  RefPtr<Atlas> atlas = makeOwned<Atlas>();
  return atlas->init(text, directory, loader) ? atlas : nullptr;
}

RefPtr<Atlas> Atlas::readFile(const std::string& path, const PageLoader& loader) {
  std::string text;
  if (!readTextFile(path, text)) return nullptr;
  return read(text, directoryOf(path), loader);
}

bool Atlas::init(std::string_view text, const std::string& directory, const PageLoader& loader) {
  parse(text, directory);
  if (pages_.empty()) {
    MB_LOGW("skeleton", "atlas has no page");
    return false;
  }
  if (loader) loadMissingPages(loader);
  for (auto& region : regions_) computeTextureCoordinates(*region);
  return true;
}

// A blank line ends a page; inside a page, a line without ':' names a new region and "key: value"
// lines describe the page (before its first region) or the region above them.
void Atlas::parse(std::string_view text, const std::string& directory) {
  std::string prefix = directory;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  AtlasPage* page = nullptr;
  AtlasRegion* region = nullptr;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const auto colon = line.find(':');
    if (line.empty()) {
      page = nullptr, region = nullptr;
    } else if (!page) {
      // This case is tested before the colon, so a page name may contain one. Pages are held by
      // pointer, so the addresses kept in `page` and in the regions stay valid as the vector
      // grows.
      pages_.push_back(std::make_unique<AtlasPage>());
      page = pages_.back().get();
      page->name = line;
      page->path = prefix + page->name;
    } else if (colon == std::string_view::npos) {
      regions_.push_back(std::make_unique<AtlasRegion>());
      region = regions_.back().get();
      region->name = line;
      region->page = page;
    } else if (region) {
      // Splits at the first colon, so a value may hold further ones.
      readRegionField(*region, trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    } else {
      readPageField(*page, trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
  }
  // Waits until all lines are read, because a region's fields may come in any order. A 64 by 32
  // region without an original size counts as unstripped and gets 64 by 32.
  for (auto& r : regions_) {
    if (r->originalWidth == 0 && r->originalHeight == 0) {
      r->originalWidth = r->width, r->originalHeight = r->height;
    }
  }
}

bool Atlas::loadMissingPages(const PageLoader& loader) {
  bool loaded = false;
  for (auto& page : pages_) {
    if (page->loadTried || !loader) continue;
    page->loadTried = true;
    if (!loader(*page)) {
      MB_LOGW("skeleton", "atlas page %s not loaded", page->path.c_str());
      continue;
    }
    loaded = true;
    for (auto& region : regions_)  // the loader may have placed the page inside a larger texture
      if (region->page == page.get()) computeTextureCoordinates(*region);
  }
  return loaded;
}

void Atlas::computeTextureCoordinates(AtlasRegion& region) {
  const AtlasPage& page = *region.page;
  if (page.width <= 0 || page.height <= 0) return;  // unknown size: keep the whole texture
  const float packedWidth = static_cast<float>(region.rotate ? region.height : region.width);
  const float packedHeight = static_cast<float>(region.rotate ? region.width : region.height);
  const auto x = static_cast<float>(page.originX + region.x), y = static_cast<float>(page.originY + region.y);
  region.u = x / static_cast<float>(page.width);
  region.v = y / static_cast<float>(page.height);
  region.u2 = (x + packedWidth) / static_cast<float>(page.width);
  region.v2 = (y + packedHeight) / static_cast<float>(page.height);
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  // Linear search: among duplicate names the first in the text wins.
  for (const auto& region : regions_) {
    if (region->name == name) return region.get();
  }
  return nullptr;
}

}  // namespace engine::skeleton
