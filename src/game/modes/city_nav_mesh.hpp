#pragma once
#include <memory>

#include "game/modes/level_file.hpp"
#include "physics/nav_mesh.hpp"

/// What the navigation mesh of a level is built from: its ground as the drivable surface, and the
/// footprint of every obstacle a car cannot drive over (all but the "Untagged" ones) cut out.
physics::NavMeshInput NavMeshInputOf(const LevelDefinition& level);

/// Builds the level's navigation mesh; nullptr, with one error line naming the level, when it
/// cannot be built.
std::shared_ptr<const physics::NavMesh> BuildNavMesh(const LevelDefinition& level);
