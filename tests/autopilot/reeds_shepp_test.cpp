#include "autopilot/reeds_shepp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace autopilot {
namespace {

float PoseError(const Pose2& a, const Pose2& b) {
  return std::max(glm::length(a.Position() - b.Position()), std::fabs(WrapAngle(a.yaw - b.yaw)));
}

// Every candidate of every family must really end at the goal, and a shortest one must exist:
// a wrong formula shows up as a candidate that misses the goal.
TEST(ReedsShepp, EveryCandidateReachesTheGoal) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> pos(-12.0f, 12.0f), ang(-3.14159f, 3.14159f);
  const float radius = 3.7f;
  int families[6] = {};
  for (int trial = 0; trial < 2000; ++trial) {
    const Pose2 from{pos(gen), pos(gen), ang(gen)};
    const Pose2 to{pos(gen) * (trial % 3 == 0 ? 0.2f : 1.0f), pos(gen) * (trial % 3 == 0 ? 0.2f : 1.0f), ang(gen)};
    const auto paths = ReedsSheppPaths(from, to, radius);
    ASSERT_FALSE(paths.empty()) << "trial " << trial;
    float shortest = 1e9f;
    for (const RsPath& p : paths) {
      ASSERT_LT(PoseError(p.EndPose(from, radius), to), 2e-3f) << "trial " << trial << " count " << p.Count;
      shortest = std::min(shortest, p.Length());
      families[std::min(p.Count, 5)]++;
    }
    EXPECT_NEAR(ReedsSheppDistance(from, to, radius), shortest, 1e-3f);
    // No path is shorter than the straight line, and the sampled path ends where the closed form does.
    EXPECT_GE(shortest + 1e-3f, glm::length(to.Position() - from.Position()));
  }
  // Words of three, four and five pieces were all exercised.
  EXPECT_GT(families[3], 0);
  EXPECT_GT(families[4], 0);
  EXPECT_GT(families[5], 0);
}

TEST(ReedsShepp, KnownShortestPaths) {
  const float r = 4.0f;
  struct Case {
    const char* name;
    Pose2 to;
    float length;
  } cases[] = {
      {"straight ahead", {0.0f, 7.0f, 0.0f}, 7.0f},
      {"straight back", {0.0f, -5.0f, 0.0f}, 5.0f},
      // A quarter turn towards +x with positive curvature: centre at (r, 0).
      {"quarter turn", {r, r, engine::kPi / 2}, r * engine::kPi / 2},
      {"sideways step needs turning", {1.0f, 0.0f, 0.0f}, -1.0f},
  };
  for (const Case& c : cases) {
    const float d = ReedsSheppDistance({}, c.to, r);
    if (c.length > 0) EXPECT_NEAR(d, c.length, 1e-3f) << c.name;
    else EXPECT_GT(d, 1.0f) << c.name;
  }
}

TEST(ReedsShepp, SampledPathIsDenseAndSplitsAtCusps) {
  const float r = 4.0f;
  const Pose2 to{1.5f, 0.0f, 0.0f};  // a sideways shift: needs gear changes
  const auto paths = ReedsSheppPaths({}, to, r);
  const RsPath* best = &paths.front();
  for (const RsPath& p : paths)
    if (p.Length() < best->Length()) best = &p;
  const PlannedPath sampled = best->Sample({}, r, 0.1f);
  EXPECT_EQ(sampled.Cusps(), best->Cusps());
  EXPECT_GT(sampled.Cusps(), 0);
  EXPECT_NEAR(sampled.Length(), best->Length(), 1e-3f);
  EXPECT_LT(PoseError(sampled.End(), to), 2e-3f);
  for (const PathSegment& s : sampled.Segments) {
    for (std::size_t i = 1; i < s.Points.size(); ++i) {
      const float step = glm::length(s.Points[i].Pose.Position() - s.Points[i - 1].Pose.Position());
      EXPECT_LE(step, 0.1001f);
      EXPECT_GT(s.Points[i].S, s.Points[i - 1].S);
    }
  }
}

}  // namespace
}  // namespace autopilot
