#include "autopilot/level_difficulty.hpp"
#include "autopilot/reference_scenarios.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace autopilot {
namespace {

DifficultyMetrics Metrics(float path, int reversals, float least, float mean, int expansions, double seconds, int bays) {
  DifficultyMetrics m;
  m.PathLength = path;
  m.Reversals = reversals;
  m.LeastClearance = least;
  m.MeanClearance = mean;
  m.Expansions = expansions;
  m.WinSeconds = seconds;
  m.Bays = bays;
  return m;
}

// Every figure at its easy end, so a case changes only what it names.
DifficultyMetrics Easy() { return Metrics(10.0f, 0, 1.0f, 1.5f, 100, 15.0, 1); }

TEST(DifficultyScore, WeighsEachFigureBetweenItsEasyAndHardValue) {
  const DifficultyMetrics hard = Metrics(400.0f, 30, 0.0f, 0.2f, 2000000, 600.0, 6);
  // 3162 expansions lie halfway on the log scale from 200 to 50000.
  const DifficultyMetrics middle = Metrics(85.0f, 4, 0.35f, 1.05f, 3162, 85.0, 4);
  auto with = [](auto change) {
    DifficultyMetrics m = Easy();
    change(m);
    return m;
  };
  const struct {
    const char* name;
    DifficultyMetrics metrics;
    double score;
  } cases[] = {
      {"everything easy", Easy(), 0.0},
      {"everything beyond hard", hard, 100.0},
      {"every figure halfway, four bays", middle, 55.0},
      {"only the gear changes, at their hard end", with([](DifficultyMetrics& m) { m.Reversals = 8; }), 20.0},
      {"only half the hard gear changes", with([](DifficultyMetrics& m) { m.Reversals = 4; }), 10.0},
      {"only a touch of an obstacle", with([](DifficultyMetrics& m) { m.LeastClearance = 0.0f; }), 15.0},
      {"only little room all along", with([](DifficultyMetrics& m) { m.MeanClearance = 0.6f; }), 20.0},
      {"only a long drive", with([](DifficultyMetrics& m) { m.PathLength = 150.0f; }), 15.0},
      {"only the time", with([](DifficultyMetrics& m) { m.WinSeconds = 150.0; }), 10.0},
      {"only the bays, two of three steps", with([](DifficultyMetrics& m) { m.Bays = 3; }), 10.0 * 2.0 / 3.0},
      {"only the planning effort", with([](DifficultyMetrics& m) { m.Expansions = 50000; }), 10.0},
      {"no expansion at all counts as easy", with([](DifficultyMetrics& m) { m.Expansions = 0; }), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(DifficultyScore(c.metrics), c.score, 0.05) << c.name;
}

// Each figure made harder on its own raises the score from any start: no term runs backwards.
TEST(DifficultyScore, RisesWithEveryFigureThatGetsHarder) {
  const struct {
    const char* name;
    void (*harder)(DifficultyMetrics&);
  } figures[] = {
      {"longer path", [](DifficultyMetrics& m) { m.PathLength += 20.0f; }},
      {"one more reversal", [](DifficultyMetrics& m) { m.Reversals += 1; }},
      {"less room at the tightest", [](DifficultyMetrics& m) { m.LeastClearance -= 0.1f; }},
      {"less room on the way", [](DifficultyMetrics& m) { m.MeanClearance -= 0.2f; }},
      {"more planning", [](DifficultyMetrics& m) { m.Expansions *= 3; }},
      {"slower win", [](DifficultyMetrics& m) { m.WinSeconds += 20.0; }},
      {"one more bay", [](DifficultyMetrics& m) { m.Bays += 1; }},
  };
  const DifficultyMetrics start = Metrics(40.0f, 2, 0.5f, 1.3f, 400, 30.0, 1);
  for (const auto& f : figures) {
    DifficultyMetrics m = start;
    f.harder(m);
    EXPECT_GT(DifficultyScore(m), DifficultyScore(start) + 0.5) << f.name;
  }
}

// A car driving along a wall: gear changes are counted within and between paths, and the room
// round the car is measured to within the search's centimetre.
TEST(DrivenPaths, CountsReversalsAndMeasuresTheRoomAlongAWall) {
  WorldMap map({-10.0f, -10.0f}, {10.0f, 30.0f});
  AddWall(map, {2.0f, -5.0f}, {2.0f, 25.0f}, 0.2f);  // face at x = 1.9
  const CarGeometry car;
  const CollisionChecker checker(map, car);
  const float x = 1.9f - 0.4f - 0.5f * car.Width;  // 0.4 m between the car's side and the wall
  const Pose2 start{x, 0.0f, 0.0f};

  const struct {
    const char* name;
    Pose2 pose;
    float room;
  } poses[] = {
      {"0.4 m from the wall", start, 0.4f},
      {"0.1 m from the wall", {x + 0.3f, 0.0f, 0.0f}, 0.1f},
      {"touching the wall", {x + 0.45f, 0.0f, 0.0f}, 0.0f},
      {"in the open, held at the cap", {-4.0f, 5.0f, 0.0f}, DrivenPaths::kClearanceCap},
  };
  for (const auto& p : poses) EXPECT_NEAR(checker.Clearance(p.pose, DrivenPaths::kClearanceCap), p.room, 0.015f) << p.name;

  PlannedPath outAndBack;  // forward 10 m, then back 5 m: one change within the path
  outAndBack.AppendArc(start, 0.0f, 10.0f);
  outAndBack.AppendArc(outAndBack.End(), 0.0f, -5.0f);
  PlannedPath furtherBack;  // goes on reversing: no change between the paths
  furtherBack.AppendArc(outAndBack.End(), 0.0f, -2.0f);
  PlannedPath forwardAgain;  // starts forward after reversing: a change between the paths
  forwardAgain.AppendArc(furtherBack.End(), 0.0f, 3.0f);

  DrivenPaths driven;
  EXPECT_LT(driven.LeastClearance, 0.0f);
  EXPECT_LT(driven.MeanClearance(), 0.0f);
  driven.Add(outAndBack, checker);
  EXPECT_EQ(driven.Reversals, 1);
  driven.Add(furtherBack, checker);
  EXPECT_EQ(driven.Reversals, 1);
  driven.Add(forwardAgain, checker);
  EXPECT_EQ(driven.Reversals, 2);
  EXPECT_NEAR(driven.Length, 20.0f, 0.05f);
  EXPECT_NEAR(driven.LeastClearance, 0.4f, 0.015f);
  EXPECT_NEAR(driven.MeanClearance(), 0.4f, 0.015f);
}

}  // namespace
}  // namespace autopilot
