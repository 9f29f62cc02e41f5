#pragma once
#include "autopilot/planned_path.hpp"
#include "autopilot/world_map.hpp"

#include <vector>

namespace autopilot {

/// Tuning of a drive along the streets of a route.
struct LanePathConfig {
  /// Spacing of the route samples whose kerbs are looked for, metres.
  float SampleSpacing = 1.0f;
  /// How far to each side of the route a kerb is looked for, metres; where either side finds none
  /// (a junction, a square) the route has no lane there.
  float KerbReach = 14.0f;
  /// Narrowest road with a lane each way, metres; on a narrower one the car keeps to the middle.
  float MinTwoLaneWidth = 6.0f;
  /// Lane points further apart than this belong to different streets, metres.
  float LaneJump = 1.5f;
  /// Radius of the rear axle's arc round a turn, metres (smaller where the legs are short).
  float TurnRadius = 5.5f;
  /// Least arc length of a slight bend (joining the lane, a kerb that steps), metres: its arc is
  /// wider than TurnRadius so the car need not slow for it.
  float BendLength = 8.0f;
  /// Length of route left for the parking planner: the path ends this far before the route does.
  float HandoffDistance = 9.0f;
  /// Distance along its lane over which the car joins it from where it stands, metres.
  float LeadIn = 8.0f;
  /// Spacing of the path's poses, metres.
  float PathSpacing = 0.1f;
};

/// The right-hand lane of the streets a route runs along, as corners: at each route sample the kerbs
/// on both sides are found and the lane's middle lies three quarters of the way from the left kerb
/// to the right one (on any skew of the route across the street); straight runs of those points
/// meet at the turns. The first corner is `start`; the last lies HandoffDistance before the route's
/// end. Fewer than two corners when the route is shorter than that.
std::vector<Vec2> LaneCorners(Vec2 start, const std::vector<Vec2>& route, const WorldMap& map,
                              const LanePathConfig& config = {});

/// A forward path for the rear axle through `corners`: straight legs joined by arcs of at most
/// TurnRadius. Empty when there are fewer than two corners.
PlannedPath FilletedPath(const std::vector<Vec2>& corners, const LanePathConfig& config = {});

/// The part of `path` from `distance` metres along it on, measured again from its new start.
PlannedPath PathFrom(const PlannedPath& path, float distance);

}  // namespace autopilot
