#pragma once
#include <cstdint>
#include <vector>

#include "physics/collider.hpp"

namespace physics {

/// A triangle-mesh collider, for static level geometry only (under a moving body it is left out).
class MeshCollider : public Collider {
public:
  /// Vertex positions in the object's local metres (relative to Center).
  std::vector<engine::Vec3> Vertices;
  /// Three vertex indices per triangle.
  std::vector<std::uint32_t> Indices;
  BuiltShape CreateShape(const engine::Vec3& scale) const override;
  bool CanMove() const override { return false; }
};

}  // namespace physics
