#pragma once
#include "physics/collider.hpp"

namespace physics {

/// A box collider.
class BoxCollider : public Collider {
public:
  /// Full edge lengths in the object's local metres.
  engine::Vec3 Size{1.0f};
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
};

}  // namespace physics
