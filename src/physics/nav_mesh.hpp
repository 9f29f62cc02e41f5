#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace physics {

/// A rectangle on the ground, turned by a yaw: a drivable surface or an obstacle's footprint.
struct NavRect {
  /// Middle, world (x, z) metres.
  engine::Vec2 Center{0.0f};
  /// Full extents along the rectangle's own x and z, metres.
  engine::Vec2 Size{1.0f};
  /// Heading of its local +z, degrees about y (yaw 90 turns local +z onto world +x).
  float YawDegrees = 0.0f;
};

/// What a navigation mesh is built from: flat drivable surfaces at one height, with the footprints
/// of everything solid cut out of them, for an agent of a radius.
struct NavMeshInput {
  /// Drivable surfaces (roads, car parks).
  std::vector<NavRect> Surfaces;
  /// Footprints of solid things standing on them (buildings, pavements, walls).
  std::vector<NavRect> Obstacles;
  /// Height of the surfaces, metres.
  float Height = 0.0f;
  /// How far the agent's middle keeps from an obstacle, metres (half a car's width and some room).
  float AgentRadius = 1.2f;
  /// Size of one cell of the voxel grid, metres; smaller is finer and slower to build.
  float CellSize = 0.3f;
};

/// A navigation mesh over flat ground (Recast builds it, Detour searches it). Routes run from a
/// point to a point over the drivable surfaces round the obstacles, as the corners of the
/// shortest way; both points are first moved onto the mesh (within a few metres).
class NavMesh {
public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds the mesh; false with `error` set (and the old mesh kept) when it cannot be built.
  bool Build(const NavMeshInput& input, std::string& error);
  /// Whether a mesh has been built.
  bool Ready() const;
  /// Polygons of the mesh (0 before a build).
  int PolygonCount() const;
  /// Corners of the route from `from` to `to`, both ends included, at the surfaces' height; empty when there is no route
  /// (no mesh, an end off the mesh, or the ends on parts that do not join).
  std::vector<engine::Vec3> FindRoute(const engine::Vec3& from, const engine::Vec3& to) const;

private:
  struct Detour;
  std::unique_ptr<Detour> _detour;
};

}  // namespace physics
