#pragma once
#include "autopilot/world_map.hpp"
#include "game/modes/level_file.hpp"

#include <vector>

namespace autopilot {

/// Where the level's moving things will be. Their motion is scripted, so it is predicted rather
/// than guessed: a thing on a designed path (a path car, a pedestrian) is where its path puts it
/// at that time; a traffic car that is waiting or on its trip may be anywhere on its lane, and one
/// that has stopped for good stays where it stands.
class MovingObstaclePredictor {
public:
  /// Reads the moving things of the running scene as they stand now.
  void Refresh();
  /// Whether there is anything that moves.
  bool Empty() const { return _paths.empty() && _lanes.empty(); }
  /// Footprints of everything `seconds` from now.
  std::vector<OrientedBox> At(float seconds) const;
  /// Whether `region` is touched by any of them at some time from now to `horizon` seconds on,
  /// looked at every `step` seconds.
  bool Touches(const OrientedBox& region, float horizon, float step) const;

private:
  struct PathTrack {
    std::vector<engine::Vec3> Points;  // world, at constant speed
    float Elapsed = 0.0f;              // seconds played, loops included
    float Pass = 1.0f;                 // seconds of one pass
    int Loops = 1;                     // -1 forever
    bool Yoyo = false;
    bool Playing = false;
    Vec2 Now{0.0f};
    float Half = 0.3f;  // half size of the square it covers, metres
  };
  static Vec2 PointAt(const PathTrack& t, float seconds);
  std::vector<PathTrack> _paths;
  // Traffic cars on their trip, or waiting to set off: their whole lane.
  std::vector<OrientedBox> _lanes;
};

/// The stretch of `length` metres ahead of a car's bumper in the way it drives (`direction` +1
/// forward, -1 backward), `sideRoom` wider on each side: centre (x, z) and heading `yaw` radians of
/// the car, `bumper` metres from its centre to either bumper, `halfWidth` its half width.
OrientedBox RegionAhead(Vec2 center, float yaw, int direction, float bumper, float halfWidth, float length, float sideRoom);

/// The stretches of a level the planner treats as solid because traffic cars stand or shuttle
/// there: for a car that drives once to its target, where it starts and where it stops; for a
/// shuttle, its whole lane.
std::vector<OrientedBox> TrafficFootprints(const LevelDefinition& level);

}  // namespace autopilot
