#pragma once
#include "autopilot/planned_path.hpp"
#include "autopilot/world_map.hpp"
#include "game/modes/lane_line.hpp"

#include <vector>

namespace autopilot {

/// Tuning of a drive along the streets of a route: how its lane is found (the same rule as the
/// route line the player sees) and how the car's path runs along it.
struct LanePathConfig : LaneLineConfig {
  /// Radius of the rear axle's arc round a turn, metres (smaller where the legs are short).
  float TurnRadius = 5.5f;
  /// Least arc length of a slight bend (joining the lane, a kerb that steps), metres: its arc is
  /// wider than TurnRadius so the car need not slow for it.
  float BendLength = 8.0f;
  /// Length of route left for the parking planner: the path ends this far before the route does.
  float HandoffDistance = 9.0f;
  /// Spacing of the path's poses, metres.
  float PathSpacing = 0.1f;
};

/// The right-hand lane of the streets a route runs along, as corners (see the LaneCorners of the
/// route line), with the map's obstacles and edge as kerbs. The first corner is `start`; the last
/// lies HandoffDistance before the route's end. Fewer than two corners when the route is shorter.
std::vector<Vec2> LaneCorners(Vec2 start, const std::vector<Vec2>& route, const WorldMap& map,
                              const LanePathConfig& config = {});

/// A forward path for the rear axle through `corners`: straight legs joined by arcs of at most
/// TurnRadius. Empty when there are fewer than two corners.
PlannedPath FilletedPath(const std::vector<Vec2>& corners, const LanePathConfig& config = {});

/// The part of `path` from `distance` metres along it on, measured again from its new start.
PlannedPath PathFrom(const PlannedPath& path, float distance);

}  // namespace autopilot
