#pragma once
#include <iosfwd>
#include <string>

#include "app/options.hpp"
#include "game/data/car_enum.hpp"

namespace app {

/// A run of levels for the autopilot: "parking:1-180", "parking:12", "license:1-20", "vodid:1-20".
struct AutoplayRange {
  /// Parking levels, License courses, or the taxi fares of the city (Vodid).
  CarEnum::GameType Mode = CarEnum::GameType::Parking;
  /// First level, from 1.
  int First = 1;
  /// Last level, at least First.
  int Last = 1;
};

/// Parses `--autoplay` text; false with `error` set when it is not "<mode>:N" or "<mode>:N-M" with
/// mode "parking", "license" or "vodid", within the mode's levels.
bool ParseAutoplayRange(const std::string& text, AutoplayRange& out, std::string& error);

/// Lets the autopilot play the levels of `options.Autoplay` in this process, each on a freshly
/// booted game, printing one JSON line per level and a summary line to `out`. Returns 0 when
/// every level was won, 1 otherwise, 2 for a bad range or a refused --set value (one error line, no level played).
int RunAutoplay(const Options& options, std::ostream& out);

/// The same spread over `options.Jobs` processes (taxi fares run in one city, in one process) of the program at `self`, each given a
/// contiguous share of the levels and its own data directory; their lines are passed on as they
/// come, then one summary line for all.
int RunAutoplayJobs(const Options& options, const std::string& self, std::ostream& out);

}  // namespace app
