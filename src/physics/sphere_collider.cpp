/*
 * Builds a Bullet sphere: a radius of 0.5 under scale (1, -3, 2) gives 1.5.
 */
#include "physics/sphere_collider.hpp"

#include "physics/shape_util.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

BuiltShape SphereCollider::CreateShape(const engine::Vec3& scale) const {
  BuiltShape out;
  out.Shape = std::make_unique<btSphereShape>(PositiveSize(Radius * MaxAbs(scale)));
  return out;
}

}  // namespace physics
