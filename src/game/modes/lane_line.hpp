#pragma once
#include <functional>
#include <vector>

#include "engine/math.hpp"
#include "physics/nav_mesh.hpp"

/// Distance along the unit `dir` from `p` to the first kerb, or a negative number when none lies
/// within `reach`; 0 when `p` itself is inside one.
using KerbProbe = std::function<float(engine::Vec2 p, engine::Vec2 dir, float reach)>;

/// How the right-hand lane of the streets a route runs along is found.
struct LaneLineConfig {
  /// Spacing of the route samples whose kerbs are looked for, metres.
  float SampleSpacing = 1.0f;
  /// How far to each side of the route a kerb is looked for, metres; where either side finds none
  /// (a junction, a square) the route has no lane there.
  float KerbReach = 14.0f;
  /// Narrowest road with a lane each way, metres; on a narrower one the lane is the middle.
  float MinTwoLaneWidth = 6.0f;
  /// Lane points further apart than this belong to different streets, metres.
  float LaneJump = 1.5f;
  /// Distance along its lane over which the lane is joined from the start, metres.
  float LeadIn = 8.0f;
};

/// The right-hand lane of the streets a route (top-down x, z corners) runs along, as corners: at
/// each route sample the kerbs on both sides are found and the lane's middle lies three quarters of
/// the way from the left kerb to the right one (on any skew of the route across the street);
/// straight runs of those points meet at the turns. The first corner is `start`; the last lies
/// `endTrim` metres before the route's end. Only `start` when the route is shorter than that.
std::vector<engine::Vec2> LaneCorners(engine::Vec2 start, const std::vector<engine::Vec2>& route, const KerbProbe& kerb,
                                      const LaneLineConfig& config, float endTrim);

/// A kerb probe over the footprints cut out of a navigation mesh's surfaces: an obstacle or the
/// edge of the surfaces is a kerb.
KerbProbe FootprintKerbs(const physics::NavMeshInput& streets);

/// The route line a driver follows: `route` (corners at one height) moved into the right-hand lane
/// of its streets, still from the route's first point to its last; the lane ends abreast of the
/// last point, never past it. Where no street is found along
/// it (a car park, a square) the route is kept as it is.
std::vector<engine::Vec3> RightLaneLine(const std::vector<engine::Vec3>& route, const KerbProbe& kerb,
                                        const LaneLineConfig& config = {});
