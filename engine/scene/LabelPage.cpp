#include "engine/scene/LabelPage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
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
  const int width = text.width() + 2 * kBorder, height = text.height() + 2 * kBorder;
  const int shelf = shelfFor(width, height);
  if (shelf < 0) return std::nullopt;
  Shelf& row = shelves_[static_cast<std::size_t>(shelf)];
  const int x = cut(row, width);
  if (!texture_->replaceRegion(x, row.y, withRepeatedEdges(text))) {
    release(row, {x, width});
    return std::nullopt;
  }
  ++inUse_;
  Place place;
  place.texture = texture_;
  place.rect = Rect{static_cast<float>(x + kBorder), static_cast<float>(row.y + kBorder),
                    static_cast<float>(text.width()), static_cast<float>(text.height())};
  place.shelf = shelf;
  place.x = x;
  place.width = width;
  return place;
}

void LabelPage::give(Place& place) {
  if (place.shelf >= 0 && place.texture == texture_) {
    release(shelves_[static_cast<std::size_t>(place.shelf)], {place.x, place.width});
    while (!shelves_.empty() && shelves_.back().empty()) shelves_.pop_back();
    if (--inUse_ == 0) startOver();
  }
  place = Place{};
}

// A shelf of about the text's height with room, else a new one below the others, else any shelf
// high enough with room.
int LabelPage::shelfFor(int width, int height) {
  int shelf = shelfWithRoom(width, height, true);
  if (shelf < 0) shelf = newShelf(height);
  if (shelf < 0) shelf = shelfWithRoom(width, height, false);
  return shelf;
}

// The lowest of the shelves high enough (snug: less than twice as high) with room for the width.
int LabelPage::shelfWithRoom(int width, int height, bool snug) const {
  int best = -1;
  for (std::size_t i = 0; i < shelves_.size(); ++i) {
    const Shelf& shelf = shelves_[i];
    if (shelf.height < height || (snug && shelf.height >= 2 * height) || shelf.widestFree() < width) continue;
    if (best < 0 || shelf.height < shelves_[static_cast<std::size_t>(best)].height) best = static_cast<int>(i);
  }
  return best;
}

int LabelPage::newShelf(int height) {
  const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  if (top + height > kSize) return -1;
  shelves_.push_back({top, height, {{0, kSize}}});
  return static_cast<int>(shelves_.size() - 1);
}

int LabelPage::Shelf::widestFree() const {
  int widest = 0;
  for (const Span& span : free) widest = std::max(widest, span.width);
  return widest;
}

// The left end of the narrowest free span the width fits in.
int LabelPage::cut(Shelf& shelf, int width) {
  auto narrowest = shelf.free.end();
  for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span)
    if (span->width >= width && (narrowest == shelf.free.end() || span->width < narrowest->width)) narrowest = span;
  const int x = narrowest->x;
  narrowest->x += width;
  narrowest->width -= width;
  if (narrowest->width == 0) shelf.free.erase(narrowest);
  return x;
}

// The span joins the free spans it touches.
void LabelPage::release(Shelf& shelf, Span span) {
  auto next = std::find_if(shelf.free.begin(), shelf.free.end(), [&span](const Span& s) { return s.x > span.x; });
  if (next != shelf.free.end() && span.x + span.width == next->x) {
    span.width += next->width;
    next = shelf.free.erase(next);
  }
  if (next != shelf.free.begin()) {
    auto previous = std::prev(next);
    if (previous->x + previous->width == span.x) {
      previous->width += span.width;
      return;
    }
  }
  shelf.free.insert(next, span);
}

bool LabelPage::makeTexture() {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4);
  texture_ = Texture2D::createWithImage(Image(kSize, kSize, std::move(clear), true));
  if (texture_) DrawCallTrace::nameTexture(texture_->name(), [] { return std::string("label page"); });
  return texture_ != nullptr;
}

void LabelPage::startOver() {
  texture_ = nullptr;
  shelves_.clear();
}

}  // namespace engine
