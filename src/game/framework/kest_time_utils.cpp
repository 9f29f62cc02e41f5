/*
 * Keeps daily events and count-downs going across runs of the game by storing dates as text in the
 * preferences. Each text format has a writer and a strict parser that must stay in step, since the
 * parser reads what the writer stored in an earlier run. Text that does not parse is logged and
 * treated as if nothing had been stored. Nothing ticks here: DailyGift and CountDownTime compare
 * the clock with the stored text whenever they are called.
 */
#include "game/framework/kest_time_utils.hpp"

#include <cstdio>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"

using engine::DateTime;
using engine::PlayerPrefs;

namespace Toval {
namespace {
constexpr const char* kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Falls back to a plain clock so that the functions also work before an engine exists.
DateTime Now() { return engine::Engine::Exists() ? engine::Engine::Get().clock().Now() : engine::Clock{}.Now(); }

bool ValidDate(const DateTime& d) {
  if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 31) return false;
  // Round-trips only when the day exists in that month (no 31 April).
  return DateTime::FromSeconds(d.ToSeconds()) == d;
}
}  // namespace

// `date` needs a month from 1 to 12, as it indexes kMonths directly.
std::string KestTimeUtils::DayText(const DateTime& date) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d", kWeekdays[date.Weekday()], date.Day, kMonths[date.Month - 1],
                date.Year);
  return buf;
}

// Reads only what follows the comma; the weekday is not compared with the date.
std::optional<DateTime> KestTimeUtils::ParseDayText(const std::string& text) {
  const auto comma = text.find(", ");
  if (comma == std::string::npos) return std::nullopt;
  DateTime d;
  char month[16] = {};
  char tail = 0;
  // The final %c detects trailing characters: exactly 3 conversions means the text ends after the
  // year, while extra text gives 4. The width 15 leaves room for the terminator in `month`.
  if (std::sscanf(text.c_str() + comma + 2, "%d %15s %d%c", &d.Day, month, &d.Year, &tail) != 3) return std::nullopt;
  // An unknown month name leaves 0 here, which ValidDate rejects.
  d.Month = 0;
  for (int m = 0; m < 12; ++m)
    if (std::strcmp(month, kMonths[m]) == 0) d.Month = m + 1;
  if (!ValidDate(d)) return std::nullopt;
  return d;
}

std::string KestTimeUtils::DateTimeText(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month, t.Day, t.Year, t.Hour, t.Minute, t.Second);
  return buf;
}

std::optional<DateTime> KestTimeUtils::ParseDateTimeText(const std::string& text) {
  DateTime t;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &t.Month, &t.Day, &t.Year, &t.Hour, &t.Minute, &t.Second,
                  &tail) != 6)
    return std::nullopt;
  if (t.Hour < 0 || t.Hour > 23 || t.Minute < 0 || t.Minute > 59 || t.Second < 0 || t.Second > 59 ||
      !ValidDate(DateTime{t.Year, t.Month, t.Day}))
    return std::nullopt;
  return t;
}

void KestTimeUtils::DailyGift(const std::string& key, const std::function<void(const std::string&)>& nextDayCallback) {
  const DateTime today = Now();
  const std::string stored = PlayerPrefs::GetString(key);
  std::optional<DateTime> last;
  if (!stored.empty()) {
    last = ParseDayText(stored);
    // A text that is not a day reads as no day at all: the event fires and the key is rewritten.
    if (!last) engine::Log::Warning("day key \"" + key + "\" holds \"" + stored + "\", not a date; treated as never set");
  }
  // Compares whole days, so the time of day plays no part. With day 100 stored, days 99 and 100 do
  // nothing and day 101 fires; a clock set back therefore does not fire the event again.
  if (last && today.DayNumber() <= last->DayNumber()) return;
  // Runs before the key is rewritten, so a callback that reads the key still sees the previous
  // day.
  if (nextDayCallback) nextDayCallback(key);
  PlayerPrefs::SetString(key, DayText(today));
}

// The key holds the starting moment, not the time left, so the count goes on while the game is
// closed.
void KestTimeUtils::CountDownTime(const std::string& key, int time,
                                  const std::function<void(const std::string&, int)>& timeCallback,
                                  const std::function<void(const std::string&)>& endTimeCallback) {
  const DateTime now = Now();
  std::optional<DateTime> start;
  if (PlayerPrefs::HasKey(key)) {
    start = ParseDateTimeText(PlayerPrefs::GetString(key));
    if (!start)
      engine::Log::Warning("count-down key \"" + key + "\" holds \"" + PlayerPrefs::GetString(key) +
                           "\", not a date and time; the count-down starts again now");
  }
  if (!start) {
    start = now;
    PlayerPrefs::SetString(key, DateTimeText(now));
  }
  const std::int64_t elapsed = now.ToSeconds() - start->ToSeconds();
  if (timeCallback) timeCallback(key, static_cast<int>(time - elapsed));
  // Strictly later than the full time. With `time` 60, 45 elapsed seconds report 15, 60 report 0
  // without ending, and 61 report -1 and end. The end callback then runs on each further call
  // until the key is reset.
  if (now.ToSeconds() - time > start->ToSeconds() && endTimeCallback) endTimeCallback(key);
}

void KestTimeUtils::ResetCountDown(const std::string& key) {
  // A count-down that has not begun stays that way; its first CountDownTime call stores the start.
  if (!PlayerPrefs::HasKey(key)) return;
  PlayerPrefs::SetString(key, DateTimeText(Now()));
}

}  // namespace Toval
