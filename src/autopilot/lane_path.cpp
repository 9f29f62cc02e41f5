/*
 * Turns a street route into a path the car can follow: corners of the lane first, then straight
 * legs joined by arcs, then the remainder from a given distance on. LaneCorners feeds the shared
 * lane rule with kerb distances probed on the map. FilletedPath takes such corners and chains each
 * piece from the end pose of the one before. PathFrom works on any finished path, keeping its
 * segments and their directions.
 */
#include "autopilot/lane_path.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

// Distance along the unit `dir` from `p` to the first obstacle or the map's edge, or -1 when none
// lies within `reach`. Steps by the clearance, so it never jumps over a kerb.
float KerbDistance(const WorldMap& map, Vec2 p, Vec2 dir, float reach) {
  float s = 0.0f;
  for (int i = 0; i < 400 && s <= reach; ++i) {
    const float clearance = map.ExactClearance(p + dir * s);
    // Steps shrink as an obstacle nears and might never quite reach it, so 2 cm counts as contact.
    // The cap of 400 steps ends a ray that creeps along a wall, which then gives -1.
    if (clearance < 0.02f) return s;
    s += clearance;
  }
  return -1.0f;
}

// Heading 0 points along +y and grows towards +x, hence x before y.
float YawOf(Vec2 dir) { return std::atan2(dir.x, dir.y); }

}  // namespace

std::vector<Vec2> LaneCorners(Vec2 start, const std::vector<Vec2>& route, const WorldMap& map,
                              const LanePathConfig& config) {
  const KerbProbe kerb = [&map](Vec2 p, Vec2 dir, float reach) { return KerbDistance(map, p, dir, reach); };
  // The leading :: picks the route line's global function; without it the name would mean the one
  // being defined here.
  return ::LaneCorners(start, route, kerb, config, config.HandoffDistance);
}

PlannedPath FilletedPath(const std::vector<Vec2>& corners, const LanePathConfig& config) {
  PlannedPath path;
  const std::size_t n = corners.size();
  if (n < 2) return path;
  Pose2 pose{corners[0].x, corners[0].y, YawOf(glm::normalize(corners[1] - corners[0]))};
  for (std::size_t i = 1; i < n; ++i) {
    const Vec2 in = corners[i] - corners[i - 1];
    const Vec2 inDir = glm::normalize(in);
    if (i + 1 == n) {
      path.AppendArc(pose, 0.0f, glm::dot(corners[i] - pose.Position(), inDir), config.PathSpacing);
      break;
    }
    const Vec2 out = corners[i + 1] - corners[i];
    const float turn = WrapAngle(YawOf(out) - YawOf(in));
    // A nearly straight corner gets no arc, whose radius would be close to infinite. The pose
    // stays put, so the next straight also covers this leg.
    if (std::fabs(turn) < 1e-3f) continue;
    // Each leg lends half its length to the arcs at its ends (the first and last all of it).
    const float inRoom = i == 1 ? glm::length(in) : 0.5f * glm::length(in);
    const float outRoom = i + 2 == n ? glm::length(out) : 0.5f * glm::length(out);
    // An arc of radius r touches both legs r * tan(turn / 2) from the corner. A 90 degree turn at
    // 5.5 m starts 5.5 m before it; a 0.1 rad bend gets 8 / 0.1 = 80 m and starts about 4 m before
    // it.
    const float halfTan = std::tan(0.5f * std::fabs(turn));
    const float wanted = std::max(config.TurnRadius, config.BendLength / std::fabs(turn));
    // Shrinks the arc until it fits the shorter room: with 4 m free at a 90 degree turn the radius
    // is 4 m, however large the wanted one.
    const float radius = std::min(wanted, std::min(inRoom, outRoom) / halfTan);
    const Vec2 tangent = corners[i] - inDir * (radius * halfTan);
    const float straight = glm::dot(tangent - pose.Position(), inDir);
    if (straight > 1e-3f) {
      path.AppendArc(pose, 0.0f, straight, config.PathSpacing);
      pose = path.End();
    }
    path.AppendArc(pose, std::copysign(1.0f / radius, turn), radius * std::fabs(turn), config.PathSpacing);
    pose = path.End();
  }
  return path;
}

PlannedPath PathFrom(const PlannedPath& path, float distance) {
  PlannedPath out;
  float before = 0.0f;
  for (const PathSegment& seg : path.Segments) {
    const float length = seg.Length();
    if (before + length <= distance) {
      before += length;
      continue;
    }
    PathSegment part;
    part.Direction = seg.Direction;
    // With segments of 10 m and 5 m and a distance of 12, the first is skipped and the second is
    // cut at 2. Segments after the cut give a negative difference, so they stay whole.
    const float cut = std::max(0.0f, distance - before);
    for (const PathPoint& p : seg.Points) {
      if (p.S + 1e-4f < cut) continue;
      part.Points.push_back({p.Pose, p.Curvature, p.S - cut});
    }
    // A single leftover point has no length to drive, so the segment is dropped.
    if (part.Points.size() >= 2) out.Segments.push_back(std::move(part));
    before += length;
  }
  return out;
}

}  // namespace autopilot
