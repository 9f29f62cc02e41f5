#pragma once
#include "autopilot/collision_checker.hpp"
#include "autopilot/planned_path.hpp"
#include "autopilot/reeds_shepp.hpp"

#include <string>

namespace autopilot {

/// Tuning of the Hybrid A* search. Costs are in metres of forward driving.
struct PlannerConfig {
  /// Free space kept around the car's box, metres; shrunk near a start or goal that lacks it.
  float Margin = 0.15f;
  /// Around a start or goal with less room than Margin, the distance within which its smaller
  /// margin holds, and then the distance over which it grows back to Margin, metres.
  float MarginRecovery = 2.5f;
  /// Edge of a search cell, metres.
  float XyResolution = 0.3f;
  /// Number of heading bins of a search cell.
  int YawBins = 72;
  /// Arc length of one motion of the search, metres (at least 1.5 cells keeps it leaving its cell).
  float StepLength = 0.6f;
  /// Share of the car's MaxSteer the plan may use; the rest stays free for the follower to
  /// correct errors with while the path turns at its tightest.
  float SteerUsage = 0.85f;
  /// Number of steering angles tried each way, spread evenly over the usable steering range (odd keeps 0).
  int SteerSamples = 5;
  /// Cost factor of reversing over driving forward.
  float ReverseCost = 1.5f;
  /// Cost of each stop to change between D and R.
  float SwitchCost = 4.0f;
  /// Cost per metre at full lock (scales with |steer| / MaxSteer).
  float SteerCost = 0.2f;
  /// Cost per change of steering by the full range MaxSteer.
  float SteerChangeCost = 0.4f;
  /// Factor on the heuristic; above 1 trades path quality for fewer expansions.
  float HeuristicWeight = 1.5f;
  /// Expansions after which the search gives up (a count, so results repeat exactly).
  int MaxExpansions = 40000;
  /// Spacing of the poses checked along every motion, metres.
  float CollisionStep = 0.15f;
  /// Within this distance of the goal a Reeds-Shepp shot is tried on every expansion, metres.
  float ShotDistance = 8.0f;
  /// Farther away, a shot is tried every this many expansions.
  int ShotInterval = 20;
  /// Cheapest Reeds-Shepp candidates checked per shot.
  int ShotCandidates = 4;
  /// Spacing of the poses of the result, metres.
  float PathSpacing = 0.1f;
  /// Fine cells per side of a holonomic heuristic cell.
  int HeuristicCoarsen = 3;
  /// Whether the path may drive forward (D); a gear box that refuses D clears it.
  bool AllowForward = true;
  /// Whether the path may reverse (R); a gear box that refuses R clears it.
  bool AllowReverse = true;
};

/// Where the search should end.
struct PlanGoal {
  /// Rear-axle pose to reach.
  Pose2 Pose;
  /// How far from Pose's position the end may lie, metres.
  float PositionTolerance = 0.1f;
  /// How far from Pose's heading the end may turn, radians.
  float HeadingTolerance = 0.05f;
  /// Whether the car may also end facing the opposite way (a bay without a direction check).
  bool EitherHeading = false;
};

/// Outcome of a search.
enum class PlanStatus {
  Found,        ///< a collision-free path to the goal
  StartBlocked, ///< the car's start pose touches an obstacle or leaves the map
  GoalBlocked,  ///< the goal pose touches an obstacle or leaves the map
  Unreachable,  ///< no path exists within the search's discretisation
  SearchLimit,  ///< MaxExpansions ran out before a path was found
};

/// Readable name of a status, for logs.
const char* ToString(PlanStatus status);

/// Result of HybridAStarPlanner::Plan.
struct PlanResult {
  /// What happened.
  PlanStatus Status = PlanStatus::Unreachable;
  /// The path when Status is Found, else empty.
  PlannedPath Path;
  /// Nodes expanded by the search.
  int Expansions = 0;
  /// Reeds-Shepp shots tried.
  int Shots = 0;
  /// Whether a path was found.
  bool Ok() const { return Status == PlanStatus::Found; }
};

/// Hybrid A* for a car-like vehicle on a CollisionChecker's map: searches forward and reverse arcs
/// over heading-aware cells, guided by max(Reeds-Shepp distance, obstacle-aware 2D distance), and
/// ends with a collision-checked Reeds-Shepp shot to the exact goal. Two searches, one from each
/// end, take turns; the first to connect wins. Deterministic for equal input.
class HybridAStarPlanner {
public:
  /// Planner on `checker` (kept by reference; it must outlive the planner).
  explicit HybridAStarPlanner(const CollisionChecker& checker, PlannerConfig config = {});

  /// Searches a path for the rear axle from `start` to `goal`.
  PlanResult Plan(const Pose2& start, const PlanGoal& goal) const;
  /// The configuration in use.
  const PlannerConfig& Config() const { return _config; }

private:
  const CollisionChecker& _checker;
  PlannerConfig _config;
};

}  // namespace autopilot
