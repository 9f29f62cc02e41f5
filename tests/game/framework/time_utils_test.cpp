/*
 * Checks the time helpers against a clock that the tests set by hand: a once-a-day check, a
 * countdown from a stored start, a ticking routine and the texts made from seconds and amounts.
 * The first two keep their state as date text in PlayerPrefs, so each call reads that text,
 * compares it with the clock and reports through callbacks. The ticker instead runs as a coroutine
 * on game time. Preferences are opened in memory for each fixture test and closed after it.
 */
#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/framework/kest_time_routine.hpp"
#include "game/framework/kest_time_utils.hpp"
#include "game/framework/string_utils.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::DateTime;
using engine::PlayerPrefs;
using Toval::KestTimeUtils;
using Toval::StringUtils;

namespace {
struct TimeUtilsTest : ::testing::Test {
  engine::Engine engine;
  int fired = 0;
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  void TearDown() override { PlayerPrefs::Close(); }
  void Daily() {
    // The callback gets the key back, so one handler could serve several daily checks; here it
    // must be the key that was passed.
    KestTimeUtils::DailyGift("daily_wheel_key", [this](const std::string& key) {
      EXPECT_EQ(key, "daily_wheel_key");
      ++fired;
    });
  }
  struct CountDown {
    // 999 stands for "no callback came", as none of the tests expects it as a remaining time.
    int left = 999;
    bool ended = false;
  };
  CountDown Count(int time) {
    CountDown c;
    // The lambdas write to a local by reference, so this works because the callbacks run before
    // CountDownTime returns.
    KestTimeUtils::CountDownTime(
        "timer_free_gift_key", time, [&](const std::string&, int left) { c.left = left; },
        [&](const std::string&) { c.ended = true; });
    return c;
  }
};
}  // namespace

TEST_F(TimeUtilsTest, DailyCheckFiresOncePerCalendarDay) {
  engine.clock().Set({2026, 12, 22, 23, 59, 0});
  Daily();
  EXPECT_EQ(fired, 1);  // an empty key counts as a new day
  Daily();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(PlayerPrefs::GetString("daily_wheel_key"), "Tuesday, 22 December 2026");
  // The calendar date decides, not 24 hours passed: two minutes across midnight are enough.
  engine.clock().Set({2026, 12, 23, 0, 1, 0});  // two minutes later, the next day
  Daily();
  EXPECT_EQ(fired, 2);
  Daily();
  EXPECT_EQ(fired, 2);
  // The stored day is the 23rd and the clock now says the 20th. A plain "differs from today" test
  // would fire here, so a later day is required.
  engine.clock().Set({2026, 12, 20, 12, 0, 0});  // device clock set back: nothing until the day passes
  Daily();
  EXPECT_EQ(fired, 2);
  engine.clock().Set({2027, 1, 1, 8, 0, 0});
  Daily();
  EXPECT_EQ(fired, 3);
  // The text can't be parsed, so the check fires and writes a proper date over it, which keeps the
  // key from staying stuck.
  PlayerPrefs::SetString("daily_wheel_key", "garbage");  // an unreadable day reads as never set
  Daily();
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(PlayerPrefs::GetString("daily_wheel_key"), "Friday, 1 January 2027");
}

TEST_F(TimeUtilsTest, DayTextReadsBackToTheSameDate) {
  // The dates cover a leap day, the last and first days of a year, and a day and month of one
  // digit.
  for (const DateTime d : {DateTime{2024, 2, 29}, DateTime{2026, 12, 31}, DateTime{2027, 1, 1}, DateTime{1999, 9, 9}}) {
    auto back = KestTimeUtils::ParseDayText(KestTimeUtils::DayText(d));
    ASSERT_TRUE(back.has_value()) << KestTimeUtils::DayText(d);
    EXPECT_EQ(back->DayNumber(), d.DayNumber());
  }
  // In turn: nothing at all, a weekday alone, a day that April lacks, an unknown month, and a
  // valid date with a character left over.
  for (const char* bad : {"", "Tuesday", "Tuesday, 31 April 2026", "Monday, 3 Smarch 2026", "Friday, 1 May 2026x"})
    EXPECT_FALSE(KestTimeUtils::ParseDayText(bad).has_value()) << bad;
}

TEST_F(TimeUtilsTest, CountDownFromTheStoredStart) {
  engine.clock().Set({2025, 12, 18, 14, 5, 9});
  // The first call finds no stored start, so it writes the current time and reports the full 300
  // s.
  CountDown c = Count(300);
  EXPECT_EQ(PlayerPrefs::GetString("timer_free_gift_key"), "12/18/2025 14:05:09");
  EXPECT_EQ(c.left, 300);
  EXPECT_FALSE(c.ended);
  engine.RunSeconds(10);  // the set clock runs on with the frames
  c = Count(300);
  EXPECT_EQ(c.left, 290);
  EXPECT_FALSE(c.ended);
  engine.clock().Set({2025, 12, 18, 14, 10, 9});  // exactly 300 s: nothing left, not yet over
  c = Count(300);
  EXPECT_EQ(c.left, 0);
  EXPECT_FALSE(c.ended);
  // At 301 s the remainder is 300 - 301 = -1; the end is reported below zero, not at zero, and the
  // tick callback still runs with -1.
  engine.clock().Set({2025, 12, 18, 14, 10, 10});
  c = Count(300);
  EXPECT_EQ(c.left, -1);
  EXPECT_TRUE(c.ended);
  // A key that exists is overwritten with the present time, which starts the full 300 s again.
  KestTimeUtils::ResetCountDown("timer_free_gift_key");
  EXPECT_EQ(PlayerPrefs::GetString("timer_free_gift_key"), "12/18/2025 14:10:10");
  EXPECT_EQ(Count(300).left, 300);
}

TEST_F(TimeUtilsTest, ResetOfACountDownNeverStartedLeavesItAbsent) {
  // Without a stored start there is nothing to move, and a reset must not begin a countdown by
  // itself.
  KestTimeUtils::ResetCountDown("timer_free_gift_key");
  EXPECT_FALSE(PlayerPrefs::HasKey("timer_free_gift_key"));
  EXPECT_EQ(KestTimeUtils::DateTimeText({2025, 1, 2, 3, 4, 5}), "01/02/2025 03:04:05");
  EXPECT_FALSE(KestTimeUtils::ParseDateTimeText("13/40/2025 25:00:00").has_value());
}

TEST_F(TimeUtilsTest, RoutineTicksEverySecondOfGameTimeAndStops) {
  std::vector<std::pair<double, int>> calls;
  const int owner = 0;
  auto id = engine.routines().Start(
      Toval::KestTimeRoutine::Run(3, [&](int t) { calls.emplace_back(engine.time().GameSeconds(), t); }), &owner);
  engine.time().SetTimeScale(0);  // paused: game time holds the ticker
  engine.RunSeconds(2);
  EXPECT_TRUE(calls.empty());
  engine.time().SetTimeScale(1);
  engine.RunSeconds(6);
  ASSERT_EQ(calls.size(), 4u);
  // Run(3) reports after a second has passed, so the first value is 2 and not 3, and it goes on
  // through 0 to -1 before it ends: four calls in all.
  const int values[4] = {2, 1, 0, -1};
  for (std::size_t i = 0; i < 4; ++i) {
    // Call i is due at i + 1 seconds of game time, with one frame of slack. The two paused seconds
    // add nothing, because game time stood at 0 meanwhile.
    EXPECT_NEAR(calls[i].first, static_cast<double>(i + 1), 1.0 / 60 + 1e-9);
    EXPECT_EQ(calls[i].second, values[i]);
  }
  EXPECT_FALSE(engine.routines().IsRunning(id));
}

TEST(StringUtilsTest, ClockTextsAndAmounts) {
  // Hours are dropped: 3725 s is 62 min 5 s, and 62 shows as 02.
  const std::vector<std::pair<int, const char*>> ms{{300, "05:00"}, {59, "00:59"}, {3725, "02:05"}, {0, "00:00"},
                                                     {86399, "59:59"}};
  for (const auto& [s, text] : ms) EXPECT_EQ(StringUtils::ConvertSecondTo_M_S(s), text) << s;
  // Whole minutes fill the last two digits and seconds are cut, not rounded: 125.7 s gives 00:02
  // and 59.9 s gives 00:00.
  const std::vector<std::pair<float, const char*>> m{{125.0f, "00:02"}, {125.7f, "00:02"}, {59.9f, "00:00"},
                                                     {3725.0f, "00:02"}};
  for (const auto& [s, text] : m) EXPECT_EQ(StringUtils::ConvertSecondTo_M(s), text) << s;
  // Only the seconds within the minute remain, with the fraction cut: 125 - 2 × 60 = 5 gives 05.
  const std::vector<std::pair<float, const char*>> sec{{125.0f, "05"}, {59.9f, "59"}, {0.0f, "00"}, {3600.5f, "00"}};
  for (const auto& [s, text] : sec) EXPECT_EQ(StringUtils::ConvertSecondTo_S(s), text) << s;
  // Digits are grouped in threes from the right, and a minus sign doesn't count as a digit.
  const std::vector<std::pair<long long, const char*>> gold{
      {1335000, "1,335,000"}, {0, "0"}, {999, "999"}, {1000, "1,000"}, {12000, "12,000"}, {-60000, "-60,000"}};
  for (const auto& [g, text] : gold) EXPECT_EQ(StringUtils::FormatCurrency(g), text) << g;
  EXPECT_STREQ(StringUtils::Currency, "#,##0");
}
