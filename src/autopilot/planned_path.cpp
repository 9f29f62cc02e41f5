/*
 * Builds a path as segments of samples, one gear per segment, from single arcs or from whole other
 * paths. When the direction stays the same, appending extends the last segment; when it changes, a
 * new segment opens, starting again at S = 0. A joint inside a segment is stored once, and S runs
 * on from it.
 */
#include "autopilot/planned_path.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

float PlannedPath::Length() const {
  float total = 0.0f;
  for (const PathSegment& s : Segments) total += s.Length();
  return total;
}

Pose2 PlannedPath::End() const {
  if (Segments.empty() || Segments.back().Points.empty()) return {};
  return Segments.back().Points.back().Pose;
}

void PlannedPath::AppendArc(const Pose2& start, float curvature, float signedDistance, float spacing) {
  const float length = std::fabs(signedDistance);
  if (length < 1e-5f) return;
  const MotionDirection dir = signedDistance > 0.0f ? MotionDirection::Forward : MotionDirection::Reverse;
  if (Segments.empty() || Segments.back().Direction != dir) {
    PathSegment seg;
    seg.Direction = dir;
    seg.Points.push_back({start, curvature, 0.0f});
    Segments.push_back(std::move(seg));
  } else {
    // The joint belongs to both arcs; it carries the curvature of the motion leaving it.
    Segments.back().Points.back().Curvature = curvature;
  }
  PathSegment& seg = Segments.back();
  const float s0 = seg.Points.back().S;
  // Rounds up, so 0.25 m at 0.1 m spacing gives three steps of about 0.083 m. Taking off 1e-4
  // keeps float error from adding a step to an exact multiple.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 0.01f) - 1e-4f)));
  const float sign = Sign(dir);
  for (int i = 1; i <= steps; ++i) {
    const float d = length * static_cast<float>(i) / steps;
    seg.Points.push_back({AdvanceArc(start, curvature, sign * d), curvature, s0 + d});
  }
}

void PlannedPath::AppendPath(const PlannedPath& other) {
  for (const PathSegment& s : other.Segments) {
    if (s.Points.empty()) continue;
    if (!Segments.empty() && Segments.back().Direction == s.Direction && !Segments.back().Points.empty()) {
      PathSegment& mine = Segments.back();
      const float s0 = mine.Points.back().S;
      mine.Points.back().Curvature = s.Points.front().Curvature;
      // Starts at 1 because the other segment's first sample is the joint already stored here, so
      // `other` must begin where this path ends.
      for (std::size_t i = 1; i < s.Points.size(); ++i) {
        PathPoint p = s.Points[i];
        p.S += s0;
        mine.Points.push_back(p);
      }
    } else {
      Segments.push_back(s);
    }
  }
}

}  // namespace autopilot
