/*
 * Builds the Bullet cylinder for one of three axes, scaling length and radius separately.
 */
#include "physics/cylinder_collider.hpp"

#include <algorithm>

#include "physics/shape_util.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

BuiltShape CylinderCollider::CreateShape(const engine::Vec3& scale) const {
  const int axis = std::clamp(Direction, 0, 2);
  const auto [along, across] = AxisScales(scale, axis);
  const float radius = PositiveSize(Radius * across);
  const float half = PositiveSize(Height * along * 0.5f);
  btVector3 halfExtents(radius, radius, radius);
  // Bullet wants half the length: Height 4 along z at unit scale gives extents of (radius, radius,
  // 2).
  halfExtents[axis] = half;
  BuiltShape out;
  if (axis == 0)
    out.Shape = std::make_unique<btCylinderShapeX>(halfExtents);
  else if (axis == 2)
    out.Shape = std::make_unique<btCylinderShapeZ>(halfExtents);
  else
    out.Shape = std::make_unique<btCylinderShape>(halfExtents);
  FitMargin(*out.Shape, std::min(radius, half));
  return out;
}

}  // namespace physics
