#pragma once
#include "autopilot/distance_grid.hpp"

#include <vector>

namespace autopilot {

/// Shortest obstacle-aware distances to one goal point for a point-sized robot, by Dijkstra over a
/// coarse copy of the distance grid: a lower estimate of how far the car still has to drive.
class HolonomicHeuristic {
public:
  /// Coarse grid of `coarsen` fine cells a side; a coarse cell is open when any of its fine cells
  /// may have `clearance` metres to the nearest obstacle.
  HolonomicHeuristic(const DistanceGrid& grid, float clearance, int coarsen = 3);

  /// Fills the distances towards `goal` (x, z) metres; false when the goal's cell is closed.
  bool Compute(Vec2 goal);
  /// Distance in metres from `p` to the goal around obstacles; a huge value when unreachable.
  float Cost(Vec2 p) const;
  /// Whether `p` can reach the goal at all.
  bool Reachable(Vec2 p) const;

private:
  int Index(Vec2 p) const;

  Vec2 _origin;
  float _cell;
  int _nx = 0;
  int _nz = 0;
  std::vector<unsigned char> _open;
  std::vector<float> _cost;
};

}  // namespace autopilot
