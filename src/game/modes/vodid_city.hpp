#pragma once
#include <memory>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"
#include "physics/nav_mesh.hpp"

class VodidLotManager;

/// The loaded city of a Vodid run, on the city object: which level manager runs its fares, and the
/// navigation mesh over its streets that the route line follows.
class VodidCity : public Toval::SingletonGame<VodidCity> {
public:
  /// The city's level manager.
  engine::Handle<VodidLotManager> CurrentVodidLevel;
  /// The city's streets with its buildings and pavements cut out (none when it could not be built).
  std::shared_ptr<const physics::NavMesh> NavMesh;
  /// What the mesh was built from: its kerbs place the route line in the right-hand lane.
  physics::NavMeshInput Streets;

  bool WantsUpdate() const override { return false; }
};
