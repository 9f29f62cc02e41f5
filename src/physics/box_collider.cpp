/*
 * Builds the box from half extents without the sign of mirrored scales: a 2 m edge at scale -3
 * gives 3.
 */
#include "physics/box_collider.hpp"

#include "physics/shape_util.hpp"

namespace physics {

BuiltShape BoxCollider::CreateShape(const engine::Vec3& scale) const {
  BuiltShape out;
  out.Shape = MakeBox(glm::abs(Size * scale) * 0.5f);
  return out;
}

}  // namespace physics
