#pragma once

#include "engine/render/Image.h"

namespace mibbo::desktop {

// Pictures the host draws itself for its demo scene (straight alpha, rows top-down).
class DemoPictures {
 public:
  static engine::Image softDot(int size);  // white, fading from the centre: a particle
  static engine::Image bubble(int size);   // a white disc with a darker rim and a highlight
  static engine::Image flower(int size);   // a white five-petalled flower with soft edges
};

}  // namespace mibbo::desktop
