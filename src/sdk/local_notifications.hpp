#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

/// One scheduled reminder.
struct Notification {
  std::string Title;
  std::string Text;
  /// When it is due: local time in seconds (engine::DateTime::ToSeconds).
  std::int64_t Due = 0;
  bool operator==(const Notification&) const = default;
};

/// The local-notification stand-in: the pending reminders, kept in a JSON file so they outlive the run.
/// Those that fall due while the game runs are handed to Show (the desktop's notification service,
/// when there is one) and dropped.
class LocalNotifications {
public:
  /// `file`: where the schedule is kept ("" keeps it in memory). An unreadable file starts empty.
  explicit LocalNotifications(std::string file);
  /// Cancels every pending reminder.
  void CancelAll();
  void Schedule(Notification notification);
  /// Cancels every pending reminder and schedules these instead, writing the file once.
  void ReplaceAll(std::vector<Notification> notifications);
  const std::vector<Notification>& Pending() const { return _pending; }
  /// Shows (through Show) and drops the reminders due at `now`.
  void ShowDue(std::int64_t now);
  /// How a due reminder is shown; by default through `notify-send` when a desktop session is running.
  std::function<void(const Notification&)> Show;

private:
  /// Writes the schedule unless the file already holds it.
  void Save();
  std::string _file;
  std::vector<Notification> _pending;
  std::vector<Notification> _saved;  // what the file holds
};

}  // namespace sdk
