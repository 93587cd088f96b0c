#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// One texture that TTF labels share, so that labels drawn one after the other are one draw call.
// Each text lies in a place of its own with a one-pixel border of its edge pixels (linear
// filtering at its edges samples what it sampled as a texture of its own). Places are cut from
// rows ("shelves") of about the text's height; a freed place joins the free room beside it, an
// empty bottom shelf gives its height back, and once every place is free the page starts over and
// lets its texture go. A text that finds no room keeps a texture of its own. Main thread only.
class LabelPage {
 public:
  static constexpr int kSize = 512;         // pixels a side: 1 MB while any label uses it
  static constexpr int kLargestText = 256;  // pixels a side; larger texts keep their own texture

  struct Place {
    RefPtr<Texture2D> texture;
    Rect rect;  // the text, in the texture's pixels (top-down rows)

   private:
    friend class LabelPage;
    int shelf = -1;
    int x = 0, width = 0;  // on the shelf, border included
  };

  static LabelPage& instance();

  // Copies a premultiplied text picture into the page; none when it has no room for it.
  std::optional<Place> take(const Image& text);
  void give(Place& place);  // the place becomes free; `place` is emptied
  int placesInUse() const { return inUse_; }

 private:
  struct Span {
    int x, width;
  };
  struct Shelf {
    int y, height;
    std::vector<Span> free;  // by x, never touching one another
    int widestFree() const;
    bool empty() const { return free.size() == 1 && free[0].width == kSize; }
  };

  int shelfFor(int width, int height);
  int shelfWithRoom(int width, int height, bool snug) const;
  int newShelf(int height);
  static int cut(Shelf& shelf, int width);
  static void release(Shelf& shelf, Span span);
  bool makeTexture();
  void startOver();

  RefPtr<Texture2D> texture_;
  std::vector<Shelf> shelves_;  // top-down
  int inUse_ = 0;
};

}  // namespace engine
