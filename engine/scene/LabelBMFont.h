#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class BMFontConfiguration;

// A text drawn from a bitmap font (.fnt with its page pictures): one quad per glyph, batched by
// the renderer (one draw call per page in use). Colour and opacity tint every glyph. Content size
// is the text block (see BMFontLayout); the anchor point starts at the centre.
class LabelBMFont : public Node {
 public:
  // Null (with a log line) when the font file cannot be read or is no font.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile);
  static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                             TextHAlignment alignment = TextHAlignment::Left);

  ~LabelBMFont() override;
  bool initWithString(const std::string& text, const std::string& fntFile, float width,
                      TextHAlignment alignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setWidth(float width);  // 0: no wrapping
  float getWidth() const { return width_; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return alignment_; }
  const std::string& getFntFile() const { return fntFile_; }
  std::size_t glyphCount() const { return glyphs_.size(); }  // quads drawn per frame

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  struct Glyph {
    Quad quad;  // node space, colour left white
    Texture2D* texture;  // held by pages_
  };

  bool loadPages();
  void updateLayout();

  std::shared_ptr<const BMFontConfiguration> font_;
  std::vector<RefPtr<Texture2D>> pages_;  // by page id; null where the picture did not load
  std::string fntFile_;
  std::string text_;
  float width_ = 0;
  TextHAlignment alignment_ = TextHAlignment::Left;
  BlendFunc blend_ = BlendFunc::premultiplied();
  std::vector<Glyph> glyphs_;
};

}  // namespace engine
