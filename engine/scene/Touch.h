#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class View;

// One finger on the screen. Locations are in design units, y up; the start location is where the
// touch began and the previous location is where it was at the last move.
class Touch : public Ref {
 public:
  static Touch* create(int id, Vec2 location);
  // From window pixels (origin top-left, y down), converted through the view.
  static Touch* createFromPixels(int id, Vec2 windowPixel, const View& view);
  bool init(int id, Vec2 location);

  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // Moves the touch: the current location becomes the previous one.
  void moveTo(Vec2 location);

 private:
  int id_ = 0;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

}  // namespace engine
