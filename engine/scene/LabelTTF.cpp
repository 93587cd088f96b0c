#include "engine/scene/LabelTTF.h"

#include <utility>

#include "engine/render/DrawCallTrace.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/scene/LabelPage.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size{}, TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new LabelTTF();
  if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

LabelTTF::~LabelTTF() { LabelPage::instance().give(place_); }

bool LabelTTF::init() {
  return initWithString("", "Arial", 12, Size{}, TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Sprite::init()) return false;
  text_ = text;
  style_ = {fontName, fontSize, dimensions, hAlignment, vAlignment};
  return updateTexture();
}

// An empty text shows nothing but keeps the box (or a zero size).
bool LabelTTF::updateTexture() {
  std::optional<TextBitmap> bitmap = TTFRasterizer::render(text_, style_);
  if (!bitmap) return false;
  if (bitmap->width == 0) {
    LabelPage::instance().give(place_);
    setTexture(nullptr);
    setTextureRect(Rect{{0, 0}, style_.dimensions});
    return true;
  }
  Image text(bitmap->width, bitmap->height, std::move(bitmap->rgba), true);
  // The new place before the old one goes: a lone label would otherwise empty the page, which
  // would then start over with a new texture at every change of its text.
  std::optional<LabelPage::Place> place = LabelPage::instance().take(text);
  LabelPage::instance().give(place_);
  if (!place) place = LabelPage::instance().take(text);  // the old place may be the room it needs
  if (!place) return showOnItsOwn(text);
  place_ = std::move(*place);
  setTexture(place_.texture);
  setTextureRect(place_.rect);
  return true;
}

// A text the shared page has no room for: a texture of its own.
bool LabelTTF::showOnItsOwn(const Image& text) {
  RefPtr<Texture2D> texture = Texture2D::createWithImage(text);
  if (!texture) return false;
  DrawCallTrace::nameTexture(texture->name(), [this] { return "label \"" + text_ + "\""; });
  setTexture(texture);
  setTextureRect(Rect{{0, 0}, texture->contentSize()});
  return true;
}

void LabelTTF::setString(const std::string& text) { redrawWith(text_, text); }
void LabelTTF::setFontName(const std::string& fontName) { redrawWith(style_.fontName, fontName); }
void LabelTTF::setFontSize(float fontSize) { redrawWith(style_.fontSize, fontSize); }
void LabelTTF::setDimensions(Size dimensions) { redrawWith(style_.dimensions, dimensions); }
void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { redrawWith(style_.hAlignment, alignment); }
void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { redrawWith(style_.vAlignment, alignment); }

}  // namespace engine
