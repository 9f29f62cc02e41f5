#pragma once
#include "autopilot/car_geometry.hpp"
#include "autopilot/distance_grid.hpp"
#include "autopilot/world_map.hpp"

#include <vector>

namespace autopilot {

/// Answers whether the car's footprint, grown by a safety margin, is clear of a map's obstacles.
/// The distance grid settles almost every query with a few look-ups; only poses close to an
/// obstacle fall through to an exact rectangle-against-shape test, so answers are exact.
class CollisionChecker {
public:
  /// Checker for `car` on a copy of `map`, with a distance grid of `cellSize` metres.
  CollisionChecker(const WorldMap& map, const CarGeometry& car, float cellSize = 0.1f);

  /// Whether the car at rear-axle pose `pose`, its box grown by `margin` metres on every side
  /// (square corners), touches nothing and stays inside the drivable area.
  bool IsFree(const Pose2& pose, float margin) const;
  /// How far in metres the car's box may move from `pose` (along any path, its middle moving at
  /// most this far) before it could come within `margin` of an obstacle; negative when unknown.
  float Slack(const Pose2& pose, float margin) const;
  /// The largest margin in metres, to within a centimetre and at most `cap`, at which the car at
  /// `pose` is still free: its room to the nearest obstacle (0 when it touches one).
  float Clearance(const Pose2& pose, float cap) const;
  /// The car this checker was built for.
  const CarGeometry& Car() const { return _car; }
  /// The map this checker was built from.
  const WorldMap& Map() const { return _map; }
  /// The distance grid of the map.
  const DistanceGrid& Grid() const { return _grid; }
  /// Exact tests run so far (queries the grid could not settle), for tuning and benchmarks.
  long ExactTests() const { return _exactTests; }

private:
  // Inclusive range of buckets a disc touches.
  struct BucketSpan {
    int X0, X1, Z0, Z1;
  };

  BucketSpan Buckets(Vec2 centre, float reach) const;
  bool ExactFree(const Pose2& pose, float margin) const;

  WorldMap _map;
  CarGeometry _car;
  DistanceGrid _grid;
  // Discs covering the footprint along its length: centre offsets ahead of the rear axle.
  std::vector<float> _discOffsets;
  Vec2 _discHalf{0.0f};
  float _discInset = 0.0f;
  Vec2 _boundHalf{0.0f};
  // Coarse buckets of obstacle indices for the exact test.
  float _bucketSize = 4.0f;
  int _bx = 0;
  int _bz = 0;
  std::vector<std::vector<int>> _buckets;
  mutable long _exactTests = 0;
};

}  // namespace autopilot
