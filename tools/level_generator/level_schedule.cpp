/*
 * Places a level on the difficulty curve from its number alone. StageOf finds the run the level
 * falls in, and its place there gives the rise that shifts the tightness. ScheduledBays turns the
 * same rise into a bay count.
 */
#include "level_generator/level_schedule.hpp"

#include <algorithm>
#include <cmath>

#include "level_generator/level_generator.hpp"

namespace {
// The last level of each manoeuvre block; the mixed runs follow the last one.
constexpr int kBlockEnds[] = {15, 20, 25, 32, 40, 48, 58, 68, 74, 80};
constexpr int kLastLevel = 180;
}  // namespace

LevelStage StageOf(int level) {
  const int n = std::clamp(level, kFirstGeneratedLevel, kLastLevel);
  LevelStage s;
  s.Trend = double(n - kFirstGeneratedLevel) / double(kLastLevel - kFirstGeneratedLevel);
  int first = kFirstGeneratedLevel, last = 0;
  for (int end : kBlockEnds) {
    if (n <= end) {
      last = end;
      break;
    }
    first = end + 1;
  }
  if (last == 0) {
    // Integer division snaps to the start of a run: level 97 gives 81 + 16 / 10 * 10 = 91, so last
    // is 100.
    first += (n - first) / kMixedRunLength * kMixedRunLength;
    last = std::min(first + kMixedRunLength - 1, kLastLevel);
  }
  const int k = n - first, length = last - first + 1;
  if (length == 1)
    s.Rise = 1.0;
  else if (last == kLastLevel && length > 2)
    s.Rise = k == 0 ? 0.0 : kFinaleFloor + (1.0 - kFinaleFloor) * double(k - 1) / double(length - 2);
  else
    s.Rise = double(k) / double(length - 1);
  s.Tightness = std::clamp(s.Trend + kRiseTightness * (2.0 * s.Rise - 1.0), 0.0, 1.0);
  return s;
}

int ScheduledBays(const LevelStage& stage, int fewest, int most) {
  // For 1 to 3 bays, a rise of 0.5 adds floor(0.75) = 0 and 0.6 adds 1; a rise of 1 gives 3, which
  // the cap cuts to 2.
  const int span = most - fewest;
  return fewest + std::min(span, static_cast<int>(std::floor((span + 1) * stage.Rise * stage.Rise)));
}
