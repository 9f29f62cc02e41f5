#include "game/modes/city_nav_mesh.hpp"

#include "engine/log.hpp"

physics::NavMeshInput NavMeshInputOf(const LevelDefinition& level) {
  physics::NavMeshInput in;
  in.Height = level.Ground.Position.y;
  // Half-metre cells: the city's kerbs, pavements and buildings all lie on a half-metre grid, and
  // the mesh of a whole town builds in a third of the time finer cells take.
  in.CellSize = 0.5f;
  in.Surfaces.push_back({{level.Ground.Position.x, level.Ground.Position.z}, level.Ground.Size, 0.0f});
  for (const LevelObstacle& o : level.Obstacles)
    if (o.Tag != "Untagged") in.Obstacles.push_back({{o.Position.x, o.Position.z}, {o.Size.x, o.Size.z}, o.Yaw});
  return in;
}

std::shared_ptr<const physics::NavMesh> BuildNavMesh(const LevelDefinition& level) {
  auto mesh = std::make_shared<physics::NavMesh>();
  std::string error;
  if (!mesh->Build(NavMeshInputOf(level), error)) {
    engine::Log::Error(std::string(LevelFolder(level.Mode)) + " level " + std::to_string(level.Level) + ": " + error);
    return nullptr;
  }
  return mesh;
}
