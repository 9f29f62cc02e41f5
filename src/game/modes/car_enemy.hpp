#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace engine {
class PathMover;
}

/// The deadly body of an enemy car (width, height, length), metres, whatever model it shows.
inline constexpr float kEnemyWidth = 1.9f, kEnemyHeight = 1.5f, kEnemyLength = 4.5f;

/// An enemy car patrolling a designed route. It stands still while the revive offer is open and
/// drives on after a revive; a car touching its "CarDeath" body loses the run.
class CarEnemy : public Toval::ComponentBase {
public:
  /// The route, played and paused.
  engine::Handle<engine::PathMover> Path;

  /// Starts the patrol and follows the revive offer (0: it opens, the car stops; 1: revived, it
  /// drives on).
  void RunCar();
  /// Holds the car where it is.
  void StopCar();
  /// Every enemy car of the scene starts its patrol.
  static void RunAll();
  /// The car is on its route now.
  bool IsDriving() const;

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

private:
  bool _listening = false;
};
