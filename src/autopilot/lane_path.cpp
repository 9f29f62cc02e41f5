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
    if (clearance < 0.02f) return s;
    s += clearance;
  }
  return -1.0f;
}

Vec2 RightOf(Vec2 dir) { return {dir.y, -dir.x}; }

float YawOf(Vec2 dir) { return std::atan2(dir.x, dir.y); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A straight run of lane points on one street, in driving order.
struct LaneRun {
  Vec2 From{0.0f};
  Vec2 To{0.0f};
  Vec2 Dir() const { return glm::normalize(To - From); }
  float Length() const { return glm::length(To - From); }
};

// Lane points of the route sampled up to `length` metres along it, grouped into straight runs.
std::vector<LaneRun> LaneRuns(const std::vector<Vec2>& route, float length, const WorldMap& map,
                              const LanePathConfig& config) {
  std::vector<LaneRun> runs;
  std::vector<Vec2> current;
  const auto close = [&] {
    if (current.size() >= 3 && glm::length(current.back() - current.front()) >= 2.0f)
      runs.push_back({current.front(), current.back()});
    current.clear();
  };
  float legStart = 0.0f;
  std::size_t leg = 0;
  const float step = std::max(0.1f, config.SampleSpacing);
  for (float s = 0.0f; s <= length; s += step) {
    while (leg + 2 < route.size() && legStart + glm::length(route[leg + 1] - route[leg]) < s) {
      legStart += glm::length(route[leg + 1] - route[leg]);
      ++leg;
    }
    const Vec2 span = route[leg + 1] - route[leg];
    const float spanLength = glm::length(span);
    if (spanLength < 1e-4f) continue;
    const Vec2 dir = span / spanLength;
    const Vec2 p = route[leg] + dir * std::min(s - legStart, spanLength);
    const float right = KerbDistance(map, p, RightOf(dir), config.KerbReach);
    const float left = KerbDistance(map, p, -RightOf(dir), config.KerbReach);
    // No kerb within reach on a side (a junction, a square), or a route point inside one.
    if (right <= 0.0f || left <= 0.0f) {
      close();
      continue;
    }
    const Vec2 leftKerb = p - RightOf(dir) * left;
    const Vec2 rightKerb = p + RightOf(dir) * right;
    // Any line across two parallel kerbs crosses the lane's middle at the same share of its length.
    const float share = left + right >= config.MinTwoLaneWidth ? 0.75f : 0.5f;
    const Vec2 lane = leftKerb + (rightKerb - leftKerb) * share;
    if (!current.empty() && glm::length(lane - current.back()) > config.LaneJump) close();
    current.push_back(lane);
  }
  close();
  return runs;
}

}  // namespace

std::vector<Vec2> LaneCorners(Vec2 start, const std::vector<Vec2>& route, const WorldMap& map,
                              const LanePathConfig& config) {
  std::vector<Vec2> corners{start};
  if (route.size() < 2) return corners;
  float total = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) total += glm::length(route[i] - route[i - 1]);
  const float length = total - config.HandoffDistance;
  if (length <= 0.0f) return corners;
  const std::vector<LaneRun> runs = LaneRuns(route, length, map, config);
  const auto add = [&corners](Vec2 p) {
    if (glm::length(p - corners.back()) > 0.05f) corners.push_back(p);
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const LaneRun& run = runs[i];
    const Vec2 dir = run.Dir();
    if (i == 0) {
      // Join the lane a little ahead of where the car stands beside it.
      const float along = std::clamp(glm::dot(start - run.From, dir) + config.LeadIn, 0.0f, run.Length());
      add(run.From + dir * along);
    } else {
      const LaneRun& prev = runs[i - 1];
      const Vec2 prevDir = prev.Dir();
      const float sine = Cross(prevDir, dir);
      bool turned = false;
      if (std::fabs(sine) > 0.1f) {
        // The two lanes meet where the turn is made.
        const float u = Cross(run.From - prev.To, dir) / sine;
        const float v = Cross(run.From - prev.To, prevDir) / sine;
        if (u > -prev.Length() && u < 30.0f && v < run.Length() && v > -30.0f) {
          add(prev.To + prevDir * u);
          turned = true;
        }
      }
      if (!turned) {
        add(prev.To);
        add(run.From);
      }
    }
    if (i + 1 == runs.size()) add(run.To);
  }
  return corners;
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
    if (std::fabs(turn) < 1e-3f) continue;
    // Each leg lends half its length to the arcs at its ends (the first and last all of it).
    const float inRoom = i == 1 ? glm::length(in) : 0.5f * glm::length(in);
    const float outRoom = i + 2 == n ? glm::length(out) : 0.5f * glm::length(out);
    const float halfTan = std::tan(0.5f * std::fabs(turn));
    const float wanted = std::max(config.TurnRadius, config.BendLength / std::fabs(turn));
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
    const float cut = std::max(0.0f, distance - before);
    for (const PathPoint& p : seg.Points) {
      if (p.S + 1e-4f < cut) continue;
      part.Points.push_back({p.Pose, p.Curvature, p.S - cut});
    }
    if (part.Points.size() >= 2) out.Segments.push_back(std::move(part));
    before += length;
  }
  return out;
}

}  // namespace autopilot
