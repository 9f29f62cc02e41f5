#pragma once

/// Where a generated level stands on the difficulty curve. The levels come in runs: the manoeuvre
/// blocks while new kinds of lot arrive (11–15 forward bays, 16–20 reversing, 21–25 two bays,
/// 26–32 angled, 33–40 parallel, 41–48 headings, 49–58 garages, 59–68 ramps, 69–74 and 75–80
/// mixed sequences), then runs of ten mixed levels from 81. Each run opens with a breather and rises to
/// its hardest level, on a trend that rises from the first generated level to the last. The last
/// run is the finale: after its breather every level stays near the top.
struct LevelStage {
  /// 0 at the first generated level, 1 at the last, straight between.
  double Trend = 0.0;
  /// 0 at the breather that opens the level's run, rising to 1 at the run's last level.
  double Rise = 0.0;
  /// The trend moved by the rise, 0..1: how tight the lot is (bays, aisle, clutter, parked cars).
  double Tightness = 0.0;
};

/// How far the rise moves the tightness off the trend, at most, either way.
inline constexpr double kRiseTightness = 0.15;
/// Length of the mixed runs after the manoeuvre blocks, levels.
inline constexpr int kMixedRunLength = 10;
/// Where the finale's levels after its breather start their rise, 0..1.
inline constexpr double kFinaleFloor = 0.8;

/// The stage of generated level `level` (levels before the first generated one count as it).
LevelStage StageOf(int level);

/// Bays of a level at `stage` in a run that offers fewest..most: fewest at the breather, most only
/// at the run's hardest, the rise counted squared so most of a run stays short.
int ScheduledBays(const LevelStage& stage, int fewest, int most);
