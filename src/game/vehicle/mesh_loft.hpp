#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/mesh_geometry.hpp"

/// One cross-section of a lofted surface: a closed ring of points, every ring of a loft with as
/// many points, going round the same way.
using LoftRing = std::vector<engine::Vec3>;

/// Adds to `mesh` the closed surface through `rings` (one per station, in order along the loft):
/// smooth-shaded sides and flat caps on the first and the last ring, wound outwards.
void AddLoft(engine::MeshGeometry& mesh, const std::vector<LoftRing>& rings);

/// Sets the bounding sphere of `mesh` from its positions.
void FitBounds(engine::MeshGeometry& mesh);
