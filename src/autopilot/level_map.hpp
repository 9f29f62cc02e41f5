#pragma once
#include "autopilot/car_geometry.hpp"
#include "autopilot/parking_bay.hpp"
#include "autopilot/world_map.hpp"
#include "game/modes/level_file.hpp"

#include <optional>
#include <string>
#include <vector>

namespace autopilot {

/// A bay of a level as the autopilot parks in it: the rectangle, and where the car's front probe
/// must stand when the bay checks the heading.
struct LevelBayGoal {
  /// The bay's Id in the level (its place in the sequence).
  int Id = 0;
  /// The painted rectangle; DirectionRequired when the level gives a direction spot.
  ParkingBay Bay;
  /// Middle of the direction spot, (x, z) metres in the world (when Bay.DirectionRequired).
  Vec2 SpotCenter{0.0f};
  /// Half size of the spot: .x across the bay, .y along it, metres.
  Vec2 SpotHalf{0.0f};

  /// Planner goal for `car`: the car's box in the middle of the bay facing the bay's heading (or,
  /// `flipped`, the opposite way, which only a bay without a spot takes), moved along the bay
  /// where that puts a front probe `headOffset` metres ahead of the box's middle into the spot.
  /// The goal names one heading: turning the car round moves its rear axle, so each way round
  /// is a goal of its own.
  PlanGoal Goal(const CarGeometry& car, float headOffset, bool flipped = false) const;
};

/// A way that opens once the car has worked it: a barrier worked by a switch pad (the boom's
/// footprint, and where the car stands with its front probe on the pad, facing along the pad, the
/// way the barrier is driven through), a lift up to a deck (the deck's edge where the lift
/// meets it, and the lift the car stands on, facing the deck, to ride up), or a speed pad that
/// throws the car across water (the strip from the pad's far end over the water, and the pad's
/// near end, which the car lines up behind to drive straight over it).
struct LevelGate {
  /// Straight run the car takes before a speed pad, from its front to the pad, metres.
  static constexpr float kPadRunUp = 5.0f;
  /// The boom as it stands closed, or the deck's edge that the ground-level lift leaves.
  OrientedBox Barrier;
  /// Middle of the pad (or of the lift), (x, z) metres, and its heading, radians.
  Vec2 SwitchCenter{0.0f};
  float SwitchYaw = 0.0f;
  /// A lift rather than a barrier.
  bool Lift = false;
  /// A speed pad's jump rather than a barrier; Landing is the strip's far end on its axis.
  bool Pad = false;
  Vec2 Landing{0.0f};
  /// What it is in the level file ("Objects[2] (BarrierSwitch)").
  std::string Name;

  /// Planner goal for `car`: its front probe, `headOffset` metres ahead of the box's middle, on
  /// the pad's middle; on a lift, the car's box in the lift's middle; before a speed pad, the car
  /// facing along it with its front the run-up short of the pad.
  PlanGoal SwitchGoal(const CarGeometry& car, float headOffset) const;
};

/// A level file turned into the planner's picture of it: everything a crash or a drop can come
/// from as obstacles inside the ground's rectangle (traffic-light posts, barriers as closed and a
/// test's fail zones too), the bays in the order they are parked in, and a test's finish zone.
class LevelMap {
public:
  /// Wall thickness of the edges that keep the car on a deck or ramp, metres.
  static constexpr float kEdgeThickness = 0.3f;

  /// The map of `level`.
  explicit LevelMap(const LevelDefinition& level);

  /// Obstacles and drivable area.
  const WorldMap& Map() const { return _map; }
  /// The bays, sorted by Id.
  const std::vector<LevelBayGoal>& Bays() const { return _bays; }
  /// The same obstacles with every switch-worked barrier standing open and every lift up.
  const WorldMap& OpenMap() const { return _openMap; }
  /// The speed pads' jumps, the lifts, then the switch-worked barriers, in level-file order.
  const std::vector<LevelGate>& Gates() const { return _gates; }
  /// The finish zone of a driving test as a bay to drive into either way round (Id: the number of
  /// bays), or none.
  const std::optional<LevelBayGoal>& Finish() const { return _finish; }
  /// What each obstacle of Map() stands for ("Obstacles[3] (Wall)", "deck edge of Obstacles[4]").
  const std::vector<std::string>& ObstacleNames() const { return _names; }
  /// Rear-axle pose of `car` standing at the level's start.
  Pose2 StartPose(const CarGeometry& car) const;

private:
  void AddSolid(const LevelObstacle& o, const std::string& name);
  void AddSpeedPadJumps(const LevelDefinition& level);
  void AddRaisedEdges(const LevelDefinition& level);
  void AddRuleObjects(const LevelDefinition& level);
  void AddEdge(Vec2 a, Vec2 b, Vec2 outward, const std::string& name);

  WorldMap _map;
  WorldMap _openMap;
  std::vector<LevelGate> _gates;
  std::vector<LevelBayGoal> _bays;
  std::optional<LevelBayGoal> _finish;
  std::vector<std::string> _names;
  Vec2 _startCenter{0.0f};
  float _startYaw = 0.0f;
};

}  // namespace autopilot
