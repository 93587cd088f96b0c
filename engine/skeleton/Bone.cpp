#include "engine/skeleton/Bone.h"

#include <cmath>


namespace engine::skeleton {

void Bone::setToSetupPose() {
  x = data_->x, y = data_->y, rotation = data_->rotation;
  scaleX = data_->scaleX, scaleY = data_->scaleY;
}

// The parent's part that the mode keeps (rotation, scale or neither) is taken from the parent's
// transform without the skeleton's mirroring, which is put back at the end.
void Bone::inheritPartially(const WorldTransform& p, bool flipX, bool flipY,
                            float la, float lb, float lc, float ld) {
  const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  const float pa = p.a * fx, pb = p.b * fy, pc = p.c * fx, pd = p.d * fy;
  float ka = 1, kb = 0, kc = 0, kd = 1;  // what is kept of the parent
  if (mode_ == TransformMode::NoScale) {
    const float length = std::hypot(pa, pb);
    if (length > 1e-12f) ka = pa / length, kb = pb / length, kc = -kb, kd = ka;
  } else if (mode_ == TransformMode::NoRotation) {
    const float determinant = pa * pd - pb * pc;
    ka = std::hypot(pa, pb);
    kd = ka > 1e-12f ? determinant / ka : std::hypot(pc, pd);
  }
  a = fx * (ka * la + kc * lb), c = fx * (ka * lc + kc * ld);
  b = fy * (kb * la + kd * lb), d = fy * (kb * lc + kd * ld);
}

float Bone::worldRotation() const { return std::atan2(b, a) * 57.29577951308232f; }
float Bone::worldScaleX() const { return std::hypot(a, b); }
float Bone::worldScaleY() const { return std::hypot(c, d); }

Vec2 Bone::localToWorld(Vec2 local) const {
  return {a * local.x + c * local.y + worldX, b * local.x + d * local.y + worldY};
}

Vec2 Bone::worldToLocal(Vec2 world) const {
  const float determinant = a * d - b * c;
  if (std::fabs(determinant) < 1e-12f) return {};
  const float dx = world.x - worldX, dy = world.y - worldY;
  return {(d * dx - c * dy) / determinant, (a * dy - b * dx) / determinant};
}

}  // namespace engine::skeleton
