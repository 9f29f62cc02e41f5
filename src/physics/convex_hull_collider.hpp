#pragma once
#include <vector>

#include "physics/collider.hpp"

namespace physics {

/// A convex collider: the convex hull of a point cloud.
class ConvexHullCollider : public Collider {
public:
  /// Points in the object's local metres (relative to Center); fewer than four give a small box.
  std::vector<engine::Vec3> Points;
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
};

}  // namespace physics
