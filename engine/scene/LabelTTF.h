#pragma once

#include <string>

#include "engine/scene/LabelPage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TTFRasterizer.h"

namespace engine {

// A text drawn with a TrueType font into the shared label page (or, where it has no room, into a
// texture of its own), shown as a sprite, so that labels side by side draw in one call. The text is
// drawn in white and tinted by the node's colour, so colour and opacity changes cost nothing;
// changing the text, font, size, box or alignment draws it again. Content size is the text box
// when one is given (a zero height fits the text), otherwise the size of the text.
class LabelTTF : public Sprite {
 public:
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          Size dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment = TextVAlignment::Top);

  ~LabelTTF() override;
  bool init() override;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return style_.fontName; }
  void setFontSize(float fontSize);
  float getFontSize() const { return style_.fontSize; }
  void setDimensions(Size dimensions);
  Size getDimensions() const { return style_.dimensions; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }

 private:
  bool updateTexture();
  bool showOnItsOwn(const Image& text);
  // Changes one property of the text and draws it again, unless it keeps its value.
  template <typename T>
  void redrawWith(T& property, const T& value) {
    if (property == value) return;
    property = value;
    updateTexture();
  }

  std::string text_;
  TTFTextStyle style_;
  LabelPage::Place place_;  // none while the text has a texture of its own
};

}  // namespace engine
