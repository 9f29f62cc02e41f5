#include "game/modes/lane_line.hpp"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

Vec2 RightOf(Vec2 dir) { return {dir.y, -dir.x}; }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turns `v` by a yaw in degrees; yaw 90 turns +z (v.y) onto +x.
Vec2 Rotate(Vec2 v, float yawDegrees) {
  const float r = yawDegrees * engine::kDeg2Rad;
  return {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

// Where the ray from `p` along `dir` enters the rectangle, as [enter, leave] distances along it;
// false when it misses.
bool RayThrough(const physics::NavRect& rect, Vec2 p, Vec2 dir, float& enter, float& leave) {
  const Vec2 local = Rotate(p - rect.Center, -rect.YawDegrees);
  const Vec2 d = Rotate(dir, -rect.YawDegrees);
  enter = -1e9f;
  leave = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    const float half = 0.5f * rect.Size[axis];
    if (std::fabs(d[axis]) < 1e-6f) {
      if (std::fabs(local[axis]) > half) return false;
      continue;
    }
    const float a = (-half - local[axis]) / d[axis], b = (half - local[axis]) / d[axis];
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  return leave >= std::max(enter, 0.0f);
}

// A straight run of lane points on one street, in driving order.
struct LaneRun {
  Vec2 From{0.0f};
  Vec2 To{0.0f};
  Vec2 Dir() const { return glm::normalize(To - From); }
  float Length() const { return glm::length(To - From); }
};

// Lane points of the route sampled up to `length` metres along it, grouped into straight runs.
std::vector<LaneRun> LaneRuns(const std::vector<Vec2>& route, float length, const KerbProbe& kerb,
                              const LaneLineConfig& config) {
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
    const float right = kerb(p, RightOf(dir), config.KerbReach);
    const float left = kerb(p, -RightOf(dir), config.KerbReach);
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

std::vector<Vec2> LaneCorners(Vec2 start, const std::vector<Vec2>& route, const KerbProbe& kerb,
                              const LaneLineConfig& config, float endTrim) {
  std::vector<Vec2> corners{start};
  if (route.size() < 2) return corners;
  float total = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) total += glm::length(route[i] - route[i - 1]);
  const float length = total - endTrim;
  if (length <= 0.0f) return corners;
  const std::vector<LaneRun> runs = LaneRuns(route, length, kerb, config);
  const auto add = [&corners](Vec2 p) {
    if (glm::length(p - corners.back()) > 0.05f) corners.push_back(p);
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const LaneRun& run = runs[i];
    const Vec2 dir = run.Dir();
    if (i == 0) {
      // Join the lane a little ahead of where the start lies beside it.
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

KerbProbe FootprintKerbs(const physics::NavMeshInput& streets) {
  return [&streets](Vec2 p, Vec2 dir, float reach) {
    float nearest = reach + 1.0f;
    // Inside the surfaces the ray leaves them at their far edge; outside all of them it is on a kerb.
    bool onSurface = false;
    float edge = 0.0f;
    for (const physics::NavRect& surface : streets.Surfaces) {
      float enter = 0.0f, leave = 0.0f;
      if (RayThrough(surface, p, dir, enter, leave) && enter <= 0.0f) {
        onSurface = true;
        edge = std::max(edge, leave);
      }
    }
    if (!onSurface) return 0.0f;
    nearest = std::min(nearest, edge);
    for (const physics::NavRect& obstacle : streets.Obstacles) {
      // One out of reach (its circle beyond the probe's) cannot be the kerb: skip the exact test.
      const float radius = 0.5f * glm::length(obstacle.Size) + reach;
      const Vec2 off = obstacle.Center - p;
      if (glm::dot(off, off) > radius * radius) continue;
      float enter = 0.0f, leave = 0.0f;
      if (RayThrough(obstacle, p, dir, enter, leave)) nearest = std::min(nearest, std::max(enter, 0.0f));
    }
    return nearest <= reach ? nearest : -1.0f;
  };
}

std::vector<Vec3> RightLaneLine(const std::vector<Vec3>& route, const KerbProbe& kerb, const LaneLineConfig& config) {
  if (route.size() < 2) return route;
  std::vector<Vec2> flat;
  for (const Vec3& p : route) flat.emplace_back(p.x, p.z);
  std::vector<Vec2> corners = LaneCorners(flat.front(), flat, kerb, config, 0.0f);
  // No street along the way: the route itself is the line.
  if (corners.size() < 2) return route;
  // The lane ends abreast of the destination rather than past it, so the line never doubles back.
  const std::size_t n = corners.size();
  const Vec2 along = corners[n - 1] - corners[n - 2];
  const float runLength = glm::length(along);
  if (runLength > 1e-3f) {
    const float abreast = glm::dot(flat.back() - corners[n - 2], along / runLength);
    if (abreast > 0.05f && abreast < runLength) corners[n - 1] = corners[n - 2] + along / runLength * abreast;
  }
  if (glm::length(flat.back() - corners.back()) > 0.05f) corners.push_back(flat.back());
  std::vector<Vec3> line;
  for (const Vec2& c : corners) line.emplace_back(c.x, route.front().y, c.y);
  return line;
}
