#pragma once
#include "physics/collider.hpp"

namespace physics {

/// A capsule collider: a cylinder with half-sphere ends along one local axis.
class CapsuleCollider : public Collider {
public:
  /// Radius of the round part, in local metres.
  float Radius = 0.5f;
  /// Full length end to end (caps included), in local metres.
  float Height = 2.0f;
  /// Local axis of the length: 0 = x, 1 = y, 2 = z.
  int Direction = 1;
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
};

}  // namespace physics
