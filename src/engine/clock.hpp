#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// A local calendar date and time.
struct DateTime {
  int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  /// Seconds since 1970-01-01 00:00:00 of this local time, counted as if it were UTC.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);
  /// Day number since 1970-01-01 of the date part.
  std::int64_t DayNumber() const;
  /// Weekday, 0 = Sunday.
  int Weekday() const;
  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
};

/// The game's wall clock in local time. It follows the system clock unless set, after which it
/// runs on from the set time with the engine's real time (so seeded headless runs repeat).
class Clock {
public:
  DateTime Now() const;
  /// Sets the local date and time now.
  void Set(const DateTime& now);
  /// Back to the system clock.
  void UseSystem();
  bool IsSet() const { return _set; }
  /// Called by the engine every frame with real elapsed seconds.
  void Advance(double realSeconds) { _elapsed += realSeconds; }
  /// Parses "2026-12-22T20:30:00" (or with a space); false if malformed.
  static bool Parse(const std::string& text, DateTime& out);

private:
  bool _set = false;
  DateTime _base;
  double _elapsed = 0;
};

}  // namespace engine
