#pragma once
#include "physics/collider.hpp"

namespace physics {

/// A sphere collider.
class SphereCollider : public Collider {
public:
  /// Radius in the object's local metres (scaled by the largest scale axis).
  float Radius = 0.5f;
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
};

}  // namespace physics
