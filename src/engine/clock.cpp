/*
 * Converts between calendar dates and second counts, and provides a clock that reads the system's
 * local time or runs on from a set moment. The second counts and weekdays both build on a day
 * number relative to 1970-01-01. Once a time is set, the clock adds the whole seconds accumulated
 * since then, until it is switched back to the system.
 */
#include "engine/clock.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Days from civil date, proleptic Gregorian (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year, from 0: 1 March gives 2 / 5 = 0 and 1 April gives 155 / 5 =
  // 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days; 719468 moves the origin from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days before dividing, so day 1460, the leap day closing the first four years,
  // still gives 1459 / 365 = year 3.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

std::int64_t DateTime::DayNumber() const { return DaysFromCivil(Year, Month, Day); }

std::int64_t DateTime::ToSeconds() const {
  return DayNumber() * 86400 + Hour * 3600 + Minute * 60 + Second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
  std::int64_t days = s / 86400;
  std::int64_t rem = s % 86400;
  // Division truncates towards zero, so times before 1970 need a borrow: -1 becomes day -1 with
  // 86399 seconds left, which is 1969-12-31 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  DateTime t;
  CivilFromDays(days, t.Year, t.Month, t.Day);
  t.Hour = static_cast<int>(rem / 3600);
  t.Minute = static_cast<int>(rem % 3600 / 60);
  t.Second = static_cast<int>(rem % 60);
  return t;
}

int DateTime::Weekday() const {
  const std::int64_t z = DayNumber();
  // Day 0 was a Thursday, hence (0 + 4) % 7 = 4. The second form keeps earlier days within 0 to 6:
  // day -5 gives 0 + 6, a Saturday.
  return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

DateTime Clock::Now() const {
  // The small allowance keeps 120 frames of 1/60 s from reading as 1.999… s.
  if (_set) return DateTime::FromSeconds(_base.ToSeconds() + static_cast<std::int64_t>(std::floor(_elapsed + 1e-6)));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::Set(const DateTime& now) {
  _set = true;
  _base = now;
  // Advance also accumulates while the system clock is in use, so without this reset that earlier
  // time would be added to the new base.
  _elapsed = 0;
}

void Clock::UseSystem() { _set = false; }

bool Clock::Parse(const std::string& text, DateTime& out) {
  DateTime t;
  char sep = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &t.Year, &t.Month, &t.Day, &sep, &t.Hour, &t.Minute,
                  &t.Second) != 7)
    return false;
  if ((sep != 'T' && sep != ' ') || t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > 31 || t.Hour < 0 ||
      t.Hour > 23 || t.Minute < 0 || t.Minute > 59 || t.Second < 0 || t.Second > 59)
    return false;
  // Assigned only after every check has passed, so a rejected text leaves the caller's value
  // untouched.
  out = t;
  return true;
}

}  // namespace engine
