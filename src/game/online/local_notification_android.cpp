/*
 * Keeps a set of timed reminders and shows those that are due. Awake makes sure there is a
 * schedule object, OnEnable fills it afresh, and Update asks it about once a second to show what
 * is due. MakeNotification turns a delay into a due time by adding it to the engine clock's
 * current time.
 */
#include "game/online/local_notification_android.hpp"

#include "engine/engine.hpp"
#include "engine/game_time.hpp"
#include "engine/settings_file.hpp"

namespace {
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
std::int64_t Now() { return engine::Engine::Get().clock().Now().ToSeconds(); }
}  // namespace

void LocalNotificationAndroid::Awake() {
  Toval::ComponentBase::Awake();
  if (!Notifications) {
    const std::string dir = engine::Paths::DataDir();
    Notifications = std::make_shared<sdk::LocalNotifications>(dir.empty() ? "" : dir + "/notifications.json");
  }
}

void LocalNotificationAndroid::OnEnable() {
  // The new schedule replaces the old in one write.
  std::vector<sdk::Notification> schedule;
  for (int days : {1, 3, 7, 14, 21, 28}) schedule.push_back(MakeNotification(days * kDay));
  _timePush = TimeOfDayDelayNow();
  schedule.push_back(MakeNotification(_timePush));
  Notifications->ReplaceAll(std::move(schedule));
}

void LocalNotificationAndroid::Update() {
  // Once a second of real time is enough for reminders counted in minutes.
  _sinceCheck += engine::Engine::Get().time().UnscaledDeltaTime();
  if (_sinceCheck < 1) return;
  // Starts again from zero, so the time beyond a full second is dropped and checks are at least a
  // second apart.
  _sinceCheck = 0;
  Notifications->ShowDue(Now());
}

sdk::Notification LocalNotificationAndroid::MakeNotification(std::int64_t delaySeconds) {
  // The list must hold at least one message, because the index drawn is used unchecked.
  const int index = engine::Engine::Get().random().Range(0, static_cast<int>(_messageList.size()));
  return {Title, _messageList[static_cast<std::size_t>(index)], Now() + delaySeconds};
}

void LocalNotificationAndroid::SendNotification(std::int64_t delaySeconds) {
  Notifications->Schedule(MakeNotification(delaySeconds));
}

std::int64_t LocalNotificationAndroid::TimeOfDayDelay(std::int64_t t) {
  const std::int64_t nine = 9 * kHour, fifteen = 15 * kHour, twentyOne = 21 * kHour;
  auto minutes = [](std::int64_t d) { return d / 60 * 60; };  // hours and minutes, seconds dropped
  // Until 21:00 today: at 10:00:30 that is 39570 seconds, cut to 39540, so the reminder is due at
  // 20:59:30.
  if (t > nine && t < fifteen) return minutes(twentyOne - t);
  // Until 9:00 tomorrow: at 16:00 seven hours have passed since nine, which leaves 17 hours.
  if (t > fifteen && t < twentyOne) return minutes(kDay - (t - nine));
  return (t + 12 * kHour) % kDay;
}

std::int64_t LocalNotificationAndroid::TimeOfDayDelayNow() {
  const engine::DateTime now = engine::Engine::Get().clock().Now();
  return TimeOfDayDelay(now.Hour * kHour + now.Minute * 60 + now.Second);
}

void LocalNotificationAndroid::PushNotification12Hour() {
  _timePush = TimeOfDayDelayNow();
  SendNotification(_timePush);
}
