#pragma once
#include "autopilot/collision_checker.hpp"
#include "autopilot/planned_path.hpp"

namespace autopilot {

/// What the driver set out to drive on one level: every path it followed, end to end, measured
/// against the map it was planned on.
struct DrivenPaths {
  /// Clearance beyond this counts as this much, metres: more room than that makes no level easier.
  static constexpr float kClearanceCap = 1.5f;
  /// Distance between the poses whose clearance is measured, metres.
  static constexpr float kClearanceSpacing = 0.25f;

  /// Length of the paths together, metres.
  float Length = 0.0f;
  /// Changes between driving forward and reversing, within the paths and from one to the next.
  int Reversals = 0;
  /// The least room round the car's box along the paths, metres (-1 before any path).
  float LeastClearance = -1.0f;
  /// Sum and count of the measured clearances (each at most kClearanceCap).
  double ClearanceSum = 0.0;
  int ClearanceSamples = 0;

  /// Adds a path the driver is about to follow, measured on `checker`.
  void Add(const PlannedPath& path, const CollisionChecker& checker);
  /// Mean room round the car's box along the paths, metres (-1 before any path).
  float MeanClearance() const;

private:
  MotionDirection _last = MotionDirection::Forward;
  bool _any = false;
};

/// The measured figures of one won level that its difficulty score is made of.
struct DifficultyMetrics {
  /// Length of the driven paths, metres.
  float PathLength = 0.0f;
  /// Changes between D and R.
  int Reversals = 0;
  /// Least and mean room round the car along its paths, metres.
  float LeastClearance = DrivenPaths::kClearanceCap;
  float MeanClearance = DrivenPaths::kClearanceCap;
  /// Nodes the planner expanded over every search of the level.
  int Expansions = 0;
  /// Game seconds from the level's scene opening to the win.
  double WinSeconds = 0.0;
  /// Bays of the level.
  int Bays = 1;
};

/// The level's difficulty, 0 (a short straight drive in open space) to 100: a weighted sum of each
/// figure scaled to 0..1 between an easy and a hard value (docs/difficulty.md gives the table).
double DifficultyScore(const DifficultyMetrics& m);

}  // namespace autopilot
