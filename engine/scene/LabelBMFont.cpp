/*
 * Turns a string into textured quads once per change and redraws them each frame. Initialisation
 * fetches the shared font, loads its page textures into pages_, then has updateLayout() build
 * glyphs_ in node space. The setters rebuild only that layout, and draw() applies the transform
 * and tint to copies, so moving or recolouring the label needs no new layout.
 */
#include "engine/scene/LabelBMFont.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/BMFontLayout.h"
#include "engine/scene/Utf8.h"

namespace engine {
namespace {

// The glyph's rectangle in node space with its part of the page picture.
Quad glyphQuad(const PlacedGlyph& glyph, const Texture2D& page) {
  // Texture coordinates are fractions of the page: on a page 256 pixels wide, a source from x = 64
  // to 96 spans 0.25 to 0.375. Source y runs down while target y runs up, so the bottom corners
  // take the source's maxY.
  const float w = static_cast<float>(page.pixelsWide()), h = static_cast<float>(page.pixelsHigh());
  const Rect& s = glyph.source;
  const Rect& t = glyph.target;
  const float left = s.minX() / w, right = s.maxX() / w, top = s.minY() / h, bottom = s.maxY() / h;
  return {{t.minX(), t.minY(), {}, left, bottom}, {t.maxX(), t.minY(), {}, right, bottom},
          {t.minX(), t.maxY(), {}, left, top}, {t.maxX(), t.maxY(), {}, right, top}};
}

Vertex placed(const Vertex& v, const AffineTransform& t, Color4B color) {
  const Vec2 p = t.apply(Vec2{v.x, v.y});
  return {p.x, p.y, color, v.u, v.v};
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
  return create(text, fntFile, 0, TextHAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  auto* label = new LabelBMFont();
  if (!label->init() || !label->initWithString(text, fntFile, width, alignment)) {
    // The label has not joined the autorelease pool yet, so it can be deleted directly.
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

LabelBMFont::~LabelBMFont() = default;

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  font_ = BMFontConfiguration::cached(fntFile);
  if (!font_) return false;
  fntFile_ = fntFile;
  text_ = text;
  width_ = width;
  alignment_ = alignment;
  setAnchorPoint({0.5f, 0.5f});
  // Must come before updateLayout(), which drops glyphs whose page has no texture. The result is
  // ignored on purpose: a label without pictures still initialises and has its text size. On a
  // repeated call the old glyphs_ point at released pages until the layout is rebuilt.
  loadPages();
  updateLayout();
  return true;
}

// Page files are relative to the .fnt file's folder.
bool LabelBMFont::loadPages() {
  const auto& pages = font_->pages();
  // Sized by the highest page id so that ids index directly: pages 0 and 2 give three slots, with
  // slot 1 left null. The font must have at least one page.
  pages_.assign(static_cast<std::size_t>(pages.rbegin()->first) + 1, nullptr);
  bool any = false;
  for (const auto& [id, file] : pages) {
    // For example, "fonts/a.fnt" with page file "a_0.png" gives "fonts/a_0.png".
    const std::string page = std::filesystem::path(fntFile_).replace_filename(file).string();
    pages_[static_cast<std::size_t>(id)] = TextureCache::instance().addImage(page);
    any = any || pages_[static_cast<std::size_t>(id)];
  }
  if (!any) MB_LOGW("bmfont", "%s: no page picture loads, the label stays blank", fntFile_.c_str());
  return any;
}

// Needs font_ and pages_ in place, so it may only run once initWithString() has loaded them.
void LabelBMFont::updateLayout() {
  const BMFontTextLayout layout = BMFontLayout::layout(*font_, Utf8::decode(text_), alignment_, width_);
  glyphs_.clear();
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const auto page = static_cast<std::size_t>(glyph.page);
    // A negative page number becomes a huge index in the cast, so this one range check covers it
    // too.
    Texture2D* texture = page < pages_.size() ? pages_[page].get() : nullptr;
    if (texture) glyphs_.push_back({glyphQuad(glyph, *texture), texture});
  }
  // Skipped glyphs still count towards the size, since it comes from the layout and not from the
  // quads.
  setContentSize(layout.size);
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  updateLayout();
}

void LabelBMFont::setWidth(float width) {
  if (width == width_) return;
  width_ = width;
  updateLayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  updateLayout();
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // The tint is the same for the whole label, so it is computed once, in the premultiplied form
  // that the default blend function expects.
  const Color4B color = premultipliedColor(getColor(), getOpacity());
  DrawState state;
  state.blend = blend_;
  for (const Glyph& glyph : glyphs_) {
    state.texture = glyph.texture->name();
    const Quad& q = glyph.quad;
    const Quad world{placed(q.bl, nodeToWorld, color), placed(q.br, nodeToWorld, color),
                     placed(q.tl, nodeToWorld, color), placed(q.tr, nodeToWorld, color)};
    renderer.drawQuad(world, state);
  }
}

}  // namespace engine
