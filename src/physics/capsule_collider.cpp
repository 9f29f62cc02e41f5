/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height; a Direction
 * outside 0 to 2 is clamped to the nearest axis.
 */
#include "physics/capsule_collider.hpp"

#include <algorithm>

#include "physics/shape_util.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

BuiltShape CapsuleCollider::CreateShape(const engine::Vec3& scale) const {
  const int axis = std::clamp(Direction, 0, 2);
  const auto [along, across] = AxisScales(scale, axis);
  const float radius = PositiveSize(Radius * across);
  // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A height below
  // the diameter gives 0, a sphere.
  const float straight = std::max(0.0f, Height * along - 2.0f * radius);
  BuiltShape out;
  if (axis == 0)
    out.Shape = std::make_unique<btCapsuleShapeX>(radius, straight);
  else if (axis == 2)
    out.Shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
  else
    out.Shape = std::make_unique<btCapsuleShape>(radius, straight);
  return out;
}

}  // namespace physics
