#include "engine/scene/LabelPage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/DrawCallTrace.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr int kBorder = 1;

// The text with a border of its own edge pixels around it.
Image withRepeatedEdges(const Image& text) {
  const int width = text.width() + 2 * kBorder, height = text.height() + 2 * kBorder;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const int sourceY = std::clamp(y - kBorder, 0, text.height() - 1);
    for (int x = 0; x < width; ++x, out += 4) {
      const int sourceX = std::clamp(x - kBorder, 0, text.width() - 1);
      std::memcpy(out, text.data() + (static_cast<std::size_t>(sourceY) * text.width() + sourceX) * 4, 4);
    }
  }
  return Image(width, height, std::move(rgba), true);
}

}  // namespace

// Never destroyed: labels let their places go until the very end, and the page its texture with
// the last one.
LabelPage& LabelPage::instance() {
  static auto* page = new LabelPage();
  return *page;
}

std::optional<LabelPage::Place> LabelPage::take(const Image& text) {
  if (text.empty() || text.width() > kLargestText || text.height() > kLargestText) return std::nullopt;
  if (!texture_ && !makeTexture()) return std::nullopt;
  const int slot = findSlot(text.width() + 2 * kBorder, text.height() + 2 * kBorder);
  if (slot < 0) return std::nullopt;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (!texture_->replaceRegion(s.x, s.y, withRepeatedEdges(text))) {
    s.free = true;
    return std::nullopt;
  }
  ++inUse_;
  Place place;
  place.texture = texture_;
  place.rect = Rect{static_cast<float>(s.x + kBorder), static_cast<float>(s.y + kBorder),
                    static_cast<float>(text.width()), static_cast<float>(text.height())};
  place.slot = slot;
  return place;
}

void LabelPage::give(Place& place) {
  if (place.slot >= 0 && place.texture == texture_) {
    slots_[static_cast<std::size_t>(place.slot)].free = true;
    if (--inUse_ == 0) startOver();
  }
  place = Place{};
}

int LabelPage::findSlot(int width, int height) {
  const int freed = reuseFreedSlot(width, height);
  return freed >= 0 ? freed : cutFromShelf(width, height);
}

// The smallest freed place the text fits in.
int LabelPage::reuseFreedSlot(int width, int height) {
  int best = -1;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.free || s.width < width || s.height < height) continue;
    if (best < 0 || s.width * s.height < slots_[best].width * slots_[best].height) best = static_cast<int>(i);
  }
  if (best >= 0) slots_[static_cast<std::size_t>(best)].free = false;
  return best;
}

// A new place at the end of the lowest shelf that is high enough but not twice as high, else on a
// new shelf below the others.
int LabelPage::cutFromShelf(int width, int height) {
  auto fits = [&](const Shelf& shelf) {
    return shelf.height >= height && shelf.height < 2 * height && shelf.usedWidth + width <= kSize;
  };
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(), fits);
  if (shelf == shelves_.end()) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > kSize) return -1;
    shelves_.push_back({top, height, 0});
    shelf = shelves_.end() - 1;
  }
  slots_.push_back({shelf->usedWidth, shelf->y, width, shelf->height, false});
  shelf->usedWidth += width;
  return static_cast<int>(slots_.size() - 1);
}

bool LabelPage::makeTexture() {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4);
  texture_ = Texture2D::createWithImage(Image(kSize, kSize, std::move(clear), true));
  if (texture_) DrawCallTrace::nameTexture(texture_->name(), [] { return std::string("label page"); });
  return texture_ != nullptr;
}

void LabelPage::startOver() {
  texture_ = nullptr;
  slots_.clear();
  shelves_.clear();
}

}  // namespace engine
