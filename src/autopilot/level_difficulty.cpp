#include "autopilot/level_difficulty.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

// 0 at `easy`, 1 at `hard`, straight between and held beyond (either may be the larger).
double Scale(double value, double easy, double hard) { return std::clamp((value - easy) / (hard - easy), 0.0, 1.0); }

}  // namespace

void DrivenPaths::Add(const PlannedPath& path, const CollisionChecker& checker) {
  for (const PathSegment& segment : path.Segments) {
    if (segment.Points.empty()) continue;
    if (_any && segment.Direction != _last) ++Reversals;
    _any = true;
    _last = segment.Direction;
    Length += segment.Length();
    float next = 0.0f;
    for (const PathPoint& p : segment.Points) {
      if (p.S < next && &p != &segment.Points.back()) continue;
      next = p.S + kClearanceSpacing;
      const float room = checker.Clearance(p.Pose, kClearanceCap);
      LeastClearance = LeastClearance < 0.0f ? room : std::min(LeastClearance, room);
      ClearanceSum += room;
      ++ClearanceSamples;
    }
  }
}

float DrivenPaths::MeanClearance() const {
  return ClearanceSamples == 0 ? -1.0f : static_cast<float>(ClearanceSum / ClearanceSamples);
}

double DifficultyScore(const DifficultyMetrics& m) {
  // Weight of each figure and the values it scales between; the weights add up to 100.
  const struct {
    double Weight, Value, Easy, Hard;
  } terms[] = {
      {15.0, m.PathLength, 20.0, 150.0},
      {20.0, static_cast<double>(m.Reversals), 0.0, 8.0},
      {15.0, m.LeastClearance, 0.6, 0.1},
      {20.0, m.MeanClearance, 1.5, 0.6},
      // Planning effort grows by orders of magnitude: counted on a log scale.
      {10.0, std::log10(std::max(1, m.Expansions)), std::log10(200.0), std::log10(50000.0)},
      {10.0, m.WinSeconds, 20.0, 150.0},
      {10.0, static_cast<double>(m.Bays), 1.0, 4.0},
  };
  double score = 0.0;
  for (const auto& t : terms) score += t.Weight * Scale(t.Value, t.Easy, t.Hard);
  return score;
}

}  // namespace autopilot
