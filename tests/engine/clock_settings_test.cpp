/*
 * Checks calendar arithmetic and a clock that is advanced by hand, then build settings addressed
 * by dotted paths and overridden from text.
 */
#include <gtest/gtest.h>

#include "engine/automation.hpp"
#include "engine/clock.hpp"
#include "engine/settings_file.hpp"

using namespace engine;

TEST(ClockTest, DatesRoundTripAndASetClockRunsOnWithRealTime) {
  struct Case {
    DateTime t;
    int weekday;
  };
  // Weekdays count from Sunday as 0: 22 December 2026 is a Tuesday, 2.
  const Case cases[] = {{{2026, 12, 22, 23, 59, 30}, 2}, {{2024, 2, 29, 0, 0, 0}, 4}, {{1970, 1, 1, 0, 0, 0}, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::FromSeconds(c.t.ToSeconds()), c.t);
    EXPECT_EQ(c.t.Weekday(), c.weekday);
  }
  Clock clock;
  clock.Set({2026, 12, 22, 23, 59, 0});
  // 23:59:00 plus 90.5 s crosses midnight to 00:00:30.5; the half second is dropped on reading.
  clock.Advance(90.5);
  const DateTime now = clock.Now();
  EXPECT_EQ(now, (DateTime{2026, 12, 23, 0, 0, 30}));
  EXPECT_EQ(now.DayNumber() - (DateTime{2026, 12, 22}).DayNumber(), 1);
  DateTime parsed;
  EXPECT_TRUE(Clock::Parse("2026-12-22T20:30:00", parsed));
  EXPECT_FALSE(Clock::Parse("2026-13-22T20:30:00", parsed));
  EXPECT_FALSE(Clock::Parse("yesterday", parsed));
}

TEST(BuildSettingsTest, OverridesAndTypedReads) {
  // The settings are shared by the whole process, so the test first replaces them with known
  // content.
  BuildSettings::Mutable() = Json::parse(R"({"splash":{"TimeNoAppOpen":1.5},"name":"x"})");
  EXPECT_TRUE(BuildSettings::Override("splash.TimeNoAppOpen=2.5"));
  EXPECT_TRUE(BuildSettings::Override("ads.key=abc"));  // not JSON: kept as text
  EXPECT_FALSE(BuildSettings::Override("novalue"));
  EXPECT_DOUBLE_EQ(BuildSettings::Number("splash.TimeNoAppOpen", 0), 2.5);
  EXPECT_EQ(BuildSettings::String("ads.key"), "abc");
  EXPECT_EQ(BuildSettings::Int("missing.value", 7), 7);
  // A number in the path indexes an array: a, then element 1, then its b, which is 2. An index
  // past the end gives an empty result.
  EXPECT_EQ(*Automation::SubPath(Json::parse(R"({"a":[1,{"b":2}]})"), "a.1.b"), 2);
  EXPECT_FALSE(Automation::SubPath(Json::parse(R"({"a":[1]})"), "a.5"));
}
