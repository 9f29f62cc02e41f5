#pragma once
#include "autopilot/car_geometry.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/parking_bay.hpp"
#include "autopilot/world_map.hpp"

#include <string>
#include <vector>

namespace autopilot {

/// A small parking problem with a known answer: the planner's and follower's proving ground, used
/// by the tests and the planner benchmark.
struct ReferenceScenario {
  /// Short name for test and benchmark output.
  std::string Name;
  /// Obstacles and drivable area.
  WorldMap Map;
  /// The car to park.
  CarGeometry Car;
  /// Rear-axle start pose.
  Pose2 Start;
  /// The bay to park in.
  ParkingBay Bay;
  /// What planning should come to.
  PlanStatus Expected = PlanStatus::Found;
};

/// Adds a straight wall of `thickness` metres from `a` to `b`, (x, z) metres.
void AddWall(WorldMap& map, Vec2 a, Vec2 b, float thickness = 0.3f);
/// Adds a parked car (4.4 x 1.8 m box) centred at `center` facing `yaw` radians.
void AddParkedCar(WorldMap& map, Vec2 center, float yaw);

/// The reference scenarios: forward and reverse bays, an angled bay, parallel parking, a tight
/// garage, a U-turn, a detour round a wall, and two impossible goals.
std::vector<ReferenceScenario> ReferenceScenarios();

}  // namespace autopilot
