#include "engine/scene/Touch.h"

#include "engine/scene/View.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) { return createAutoreleased<Touch>(id, location); }

Touch* Touch::createFromPixels(int id, Vec2 windowPixel, const View& view) {
  return create(id, view.convertWindowToDesign(windowPixel));
}

bool Touch::init(int id, Vec2 location) {
  id_ = id;
  location_ = previous_ = start_ = location;
  return true;
}

void Touch::moveTo(Vec2 location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace engine
