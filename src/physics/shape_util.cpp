#include "physics/shape_util.hpp"

#include <algorithm>
#include <cmath>

#include "physics/bullet_math.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

float PositiveSize(float size) { return std::max(std::fabs(size), kMinShapeSize); }

float MaxAbs(const engine::Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

std::pair<float, float> AxisScales(const engine::Vec3& scale, int axis) {
  const engine::Vec3 s = glm::abs(scale);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  return {along, across};
}

std::unique_ptr<btCollisionShape> MakeBox(const engine::Vec3& halfExtents) {
  const engine::Vec3 h(PositiveSize(halfExtents.x), PositiveSize(halfExtents.y), PositiveSize(halfExtents.z));
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  FitMargin(*box, std::min({h.x, h.y, h.z}));
  return box;
}

void FitMargin(btCollisionShape& shape, float minHalf) {
  // Bullet keeps box and cylinder margins inside the outer size; a margin larger than the shape
  // would blow a thin probe up, so it never exceeds a fifth of the smallest half extent.
  shape.setMargin(std::min(0.04f, std::max(0.0005f, minHalf * 0.2f)));
}

}  // namespace physics
