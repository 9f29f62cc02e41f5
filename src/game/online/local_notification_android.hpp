#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/framework/component_base.hpp"
#include "sdk/local_notifications.hpp"

/// The reminders that bring the player back: each time the component is enabled, every pending one is
/// cancelled and seven are scheduled (after 1, 3, 7, 14, 21 and 28 days, and one at a time of day),
/// each with the game's title and one of four messages at random. While the game runs it shows those due.
class LocalNotificationAndroid : public Toval::ComponentBase {
public:
  /// Delay of the time-of-day reminder, in seconds, as last scheduled.
  std::int64_t _timePush = 0;
  std::vector<std::string> _messageList = {
      "You're difficult to parking in the real world. Let's go back to the game and rehearse.",
      "The driver's license will be in your hands if you finish the game.",
      "You can complete with parking masters all over the world after complete game.",
      "Your friends laugh when your parking. Laugh at them when you finish the game."};
  static constexpr const char* Title = "Parkora";
  /// The schedule; the stand-in keeping "notifications.json" in the data directory unless a test sets another.
  std::shared_ptr<sdk::LocalNotifications> Notifications;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// Schedules one reminder `delaySeconds` from now with a random message.
  void SendNotification(std::int64_t delaySeconds);
  /// Schedules the time-of-day reminder.
  void PushNotification12Hour();
  /// The delay of the time-of-day reminder for a local time of day (seconds since midnight).
  static std::int64_t TimeOfDayDelay(std::int64_t secondsOfDay);

private:
  /// A reminder `delaySeconds` from now with a random message.
  sdk::Notification MakeNotification(std::int64_t delaySeconds);
  /// The time-of-day reminder's delay from the clock's current time.
  static std::int64_t TimeOfDayDelayNow();
  double _sinceCheck = 0;
};
