#include "level_generator/level_schedule.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelSchedule, EachRunOpensWithABreatherAndRisesToItsLastLevel) {
  const struct {
    int level;
    double rise;
    const char* where;
  } cases[] = {
      {11, 0.0, "the first generated level opens the forward-bay block"},
      {15, 1.0, "the block's last level is its hardest"},
      {16, 0.0, "the reversing block opens with a breather"},
      {80, 1.0, "the mixed sequences end their block at their hardest"},
      {81, 0.0, "the first mixed run opens"},
      {85, 4.0 / 9.0, "halfway up the run"},
      {90, 1.0, "the first mixed run's hardest"},
      {171, 0.0, "the finale's breather"},
      {172, kFinaleFloor, "after it the finale starts near the top"},
      {180, 1.0, "the last level is the finale's hardest"},
  };
  for (const auto& c : cases) EXPECT_NEAR(StageOf(c.level).Rise, c.rise, 1e-9) << c.level << ": " << c.where;
}

// A breather is easier than the hardest level before it, every run climbs, and each run's
// hardest level is at least as tight as the one of the run before.
TEST(LevelSchedule, TightnessRisesInRunsOnARisingTrend) {
  double lastPeak = 0.0;
  for (int n = 12; n <= 180; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelStage s = StageOf(n), before = StageOf(n - 1);
    EXPECT_GE(s.Tightness, 0.0);
    EXPECT_LE(s.Tightness, 1.0);
    if (s.Rise == 0.0) {
      EXPECT_LT(s.Tightness, before.Tightness);
      EXPECT_GE(before.Tightness, lastPeak);
      lastPeak = before.Tightness;
    } else {
      EXPECT_GE(s.Tightness, before.Tightness);
    }
  }
  EXPECT_DOUBLE_EQ(StageOf(180).Tightness, 1.0);
}

TEST(LevelSchedule, BaysGrowWithTheRiseFromFewestToMost) {
  LevelStage s;
  const struct {
    double rise;
    int fewest, most, bays;
  } cases[] = {
      {0.0, 1, 4, 1},  {0.5, 1, 4, 2}, {0.8, 1, 4, 3}, {0.9, 1, 4, 4}, {1.0, 1, 4, 4},
      {0.7, 1, 2, 1},  {0.75, 1, 2, 2}, {1.0, 2, 3, 3}, {0.0, 2, 3, 2}, {1.0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    s.Rise = c.rise;
    EXPECT_EQ(ScheduledBays(s, c.fewest, c.most), c.bays) << "rise " << c.rise << " of " << c.fewest << ".." << c.most;
  }
  // Every finale level after its breather takes at least three of up to four bays.
  for (int n = 172; n <= 180; ++n) EXPECT_GE(ScheduledBays(StageOf(n), 1, 4), 3) << "level " << n;
}

}  // namespace
