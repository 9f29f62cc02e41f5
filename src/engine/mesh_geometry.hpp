#pragma once
#include <memory>
#include <vector>

#include "engine/math.hpp"

namespace engine {

/// Triangles a game part generated for itself (a car's body), drawn by a ShapeRenderer of kind
/// Mesh in the shape's local metres. Shared and never changed once built, so every shape of the
/// same model draws the one copy the renderer uploaded. A closed mesh has its back faces culled.
struct MeshGeometry {
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;  ///< one per position, pointing out of the surface
  std::vector<unsigned> Indices;  ///< three per triangle, counter-clockwise seen from outside
  /// Encloses its volume with outward-wound faces.
  bool Closed = true;
  Vec3 Centre{0.0f};    ///< of the bounding sphere
  float Radius = 0;     ///< of the bounding sphere
  /// Fewer triangles of the same surface, for when the mesh is small on screen; may be empty.
  std::shared_ptr<const MeshGeometry> Coarse;
};

}  // namespace engine
