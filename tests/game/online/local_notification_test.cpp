/*
 * Checks when reminders fall due and how their schedule is kept in a file. The fixture fixes the
 * clock; enabling the component then fills notifications.json in a temporary directory with seven
 * entries. A fresh LocalNotifications opened on the same file stands for the next run of the game
 * or shows what was really written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../../support/temp_data_dir.hpp"
#include "engine/engine.hpp"
#include "game/online/local_notification_android.hpp"

namespace {

// All delays and due times in these tests are in seconds.
constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 24 * kHour;

struct LocalNotificationTest : ::testing::Test {
  // Declared before the engine, so the directory is created first and removed last.
  TempDataDir dir;
  engine::Engine engine;
  void SetUp() override { engine.clock().Set({2026, 12, 22, 12, 30, 0}); }
  LocalNotificationAndroid& Add() {
    return *engine::GameObject::Create("LocalNotification")->AddComponent<LocalNotificationAndroid>();
  }
};

TEST(LocalNotificationDelay, TheTimeOfDayReminderComesAtNineOrTwentyOneOrTwelveHoursLater) {
  const struct {
    int H, M, S;
    std::int64_t Delay;
  } cases[] = {{12, 30, 0, 8 * kHour + 30 * kMinute}, {18, 0, 0, 15 * kHour},  {9, 0, 0, 21 * kHour},
               {23, 30, 0, 11 * kHour + 30 * kMinute}, {6, 0, 0, 18 * kHour},  {15, 0, 0, 3 * kHour},
               {10, 0, 30, 10 * kHour + 59 * kMinute}, {21, 0, 0, 9 * kHour},  {20, 59, 59, 12 * kHour}};
  // The argument is the number of seconds since midnight: 12:30 is 45000 and gives 8 h 30 min, up
  // to 21:00. From 18:00 it is 15 h to nine the next morning. Odd seconds are dropped: 10:00:30
  // gives 10 h 59 min.
  for (const auto& c : cases)
    EXPECT_EQ(LocalNotificationAndroid::TimeOfDayDelay(c.H * kHour + c.M * kMinute + c.S), c.Delay)
        << c.H << ":" << c.M << ":" << c.S;
}

TEST_F(LocalNotificationTest, EachEnableSchedulesExactlySevenFromNowWithTheTitleAndAMessage) {
  LocalNotificationAndroid& n = Add();
  engine.Frame();
  // The first frame has already scheduled a set for the old date. Switching off, moving the clock
  // and switching on again must replace that set, so seven entries remain and not fourteen.
  n.gameObject().SetActive(false);
  engine.clock().Set({2026, 12, 23, 18, 0, 0});
  n.gameObject().SetActive(true);
  const std::int64_t now = engine::DateTime{2026, 12, 23, 18, 0, 0}.ToSeconds();
  const auto& pending = n.Notifications->Pending();
  ASSERT_EQ(pending.size(), 7u);
  // A multiset keeps equal delays apart, so a reminder scheduled twice would not go unnoticed.
  std::multiset<std::int64_t> delays;
  for (const sdk::Notification& p : pending) {
    delays.insert(p.Due - now);
    EXPECT_EQ(p.Title, "Parkora");
    EXPECT_NE(std::find(n._messageList.begin(), n._messageList.end(), p.Text), n._messageList.end());
  }
  // Six fixed distances in days, and the time-of-day reminder: from 18:00 to 9:00 is 15 h.
  EXPECT_EQ(delays, (std::multiset<std::int64_t>{kDay, 3 * kDay, 7 * kDay, 14 * kDay, 21 * kDay, 28 * kDay,
                                                 15 * kHour}));
  EXPECT_EQ(n._timePush, 15 * kHour);
}

TEST_F(LocalNotificationTest, TheScheduleOutlivesTheRunAndDueOnesAreShownOnce) {
  Add();
  engine.Frame();
  std::vector<std::string> shown;
  sdk::LocalNotifications next(dir.Path() + "/notifications.json");
  ASSERT_EQ(next.Pending().size(), 7u);
  next.Show = [&](const sdk::Notification& n) { shown.push_back(n.Text); };
  const std::int64_t now = engine::DateTime{2026, 12, 22, 12, 30, 0}.ToSeconds();
  // 12:30 plus 8 h 30 min is exactly the due time, so a notification counts as due in that very
  // second.
  next.ShowDue(now + 8 * kHour + 30 * kMinute);  // the time-of-day one
  // Half an hour later nothing more is shown, because a shown notification leaves the schedule.
  // The last check finds that removal in the file too.
  next.ShowDue(now + 9 * kHour);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(next.Pending().size(), 6u);
  EXPECT_EQ(sdk::LocalNotifications(dir.Path() + "/notifications.json").Pending().size(), 6u);
}

TEST_F(LocalNotificationTest, TheFileIsWrittenWhenTheScheduleChangesAndOnlyThen) {
  const std::string file = dir.Path() + "/notifications.json";
  // Opens the file anew on each call, so it sees what was written and not what `schedule` holds in
  // memory.
  auto reread = [&] { return sdk::LocalNotifications(file).Pending(); };
  sdk::LocalNotifications schedule(file);
  schedule.Show = nullptr;
  const std::vector<sdk::Notification> two = {{"T", "a", 10}, {"T", "b", 20}};
  schedule.ReplaceAll(two);
  EXPECT_EQ(reread(), two);
  // The same schedule again leaves the file alone: a file removed behind its back stays removed.
  std::filesystem::remove(file);
  schedule.ReplaceAll(two);
  EXPECT_FALSE(std::filesystem::exists(file));
  schedule.Schedule({"T", "c", 30});
  EXPECT_EQ(reread().size(), 3u);
  // At 15 only the entry due at 10 goes; those due at 20 and 30 stay. It is dropped even though no
  // Show callback is set.
  schedule.ShowDue(15);
  EXPECT_EQ(reread().size(), 2u);
  schedule.CancelAll();
  EXPECT_TRUE(reread().empty());
  // A schedule read back from the file counts as written.
  sdk::LocalNotifications next(file);
  std::filesystem::remove(file);
  // The schedule read back is already empty, so cancelling changes nothing and writes no file.
  next.CancelAll();
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
