#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/clock.hpp"

namespace Toval {

/// Once-a-day checks and count-downs kept as date texts in the preference store, in the
/// device's local time (the engine's clock).
class KestTimeUtils {
public:
  /// Calls `nextDayCallback(key)` when nothing is stored under key or the stored day is before
  /// today, then stores today; further calls on the same day do nothing.
  static void DailyGift(const std::string& key, const std::function<void(const std::string&)>& nextDayCallback);
  /// Count-down of `time` seconds from the start stored under key (stored now when absent):
  /// calls `timeCallback(key, seconds left)` (0 or below once over), then `endTimeCallback(key)`
  /// when more than `time` seconds have passed.
  static void CountDownTime(const std::string& key, int time,
                            const std::function<void(const std::string&, int)>& timeCallback,
                            const std::function<void(const std::string&)>& endTimeCallback);
  /// Restarts a running count-down now; a key never started stays absent.
  static void ResetCountDown(const std::string& key);

  /// The day-key text of a date: "Tuesday, 22 December 2026".
  static std::string DayText(const engine::DateTime& date);
  /// Reads a day-key text back; nullopt when it is not one.
  static std::optional<engine::DateTime> ParseDayText(const std::string& text);
  /// The count-down text of a date and time: "12/18/2025 14:05:09".
  static std::string DateTimeText(const engine::DateTime& time);
  /// Reads a count-down text back; nullopt when it is not one.
  static std::optional<engine::DateTime> ParseDateTimeText(const std::string& text);
};

}  // namespace Toval
