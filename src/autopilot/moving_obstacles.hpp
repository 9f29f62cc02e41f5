#pragma once
#include "autopilot/world_map.hpp"
#include "game/modes/level_file.hpp"

#include <functional>
#include <vector>

namespace autopilot {

/// Where the level's moving things will be. Their motion is scripted, so it is predicted rather
/// than guessed: a thing on a designed path (a path car, an enemy car, a pedestrian) is where its path puts it
/// at that time; a traffic car that is waiting or on its single trip may be anywhere on its lane,
/// and one that has stopped for good stays where it stands. A shuttle's lane is solid for the
/// planner all the time (TrafficFootprints), so it is left out here.
class MovingObstaclePredictor {
public:
  /// Reads the moving things of the running scene as they stand now.
  void Refresh();
  /// Whether there is anything that moves.
  bool Empty() const { return _paths.empty() && _lanes.empty(); }
  /// Footprints of everything `seconds` from now.
  std::vector<OrientedBox> At(float seconds) const;
  /// Whether a box that moves as `at(seconds from now)` says meets any of them from now to
  /// `horizon` seconds on, looked at every `step` seconds.
  bool Meets(const std::function<OrientedBox(float)>& at, float horizon, float step = 0.2f) const;

private:
  struct PathTrack {
    std::vector<engine::Vec3> Points;  // world, at constant speed
    float Elapsed = 0.0f;              // seconds played, loops included
    float Pass = 1.0f;                 // seconds of one pass
    int Loops = 1;                     // -1 forever
    bool Yoyo = false;
    bool Playing = false;
    Vec2 Now{0.0f};
    Vec2 Half{0.3f};       // half size of the box it covers (across, along), metres
    bool Oriented = false;  // the box turns with the path's leg; otherwise it stays square to the axes
  };
  /// Where on its path the thing is `seconds` from now; `leg` gets the direction of its leg there.
  static Vec2 PointAt(const PathTrack& t, float seconds, Vec2* leg = nullptr);
  static OrientedBox BoxAt(const PathTrack& t, float seconds);
  std::vector<PathTrack> _paths;
  // Traffic cars on their trip, or waiting to set off: their whole lane.
  std::vector<OrientedBox> _lanes;
};

/// The stretches of a level the planner treats as solid because traffic cars stand or shuttle
/// there: for a car that drives once to its target, where it starts and where it stops; for a
/// shuttle, its whole lane.
std::vector<OrientedBox> TrafficFootprints(const LevelDefinition& level);

}  // namespace autopilot
