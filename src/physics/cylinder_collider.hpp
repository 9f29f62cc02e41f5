#pragma once
#include "physics/collider.hpp"

namespace physics {

/// A cylinder collider along one local axis.
class CylinderCollider : public Collider {
public:
  /// Radius in local metres.
  float Radius = 0.5f;
  /// Full length in local metres.
  float Height = 1.0f;
  /// Local axis of the length: 0 = x, 1 = y, 2 = z.
  int Direction = 1;
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
};

}  // namespace physics
