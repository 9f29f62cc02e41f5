/*
 * Keeps the pending reminders in memory and mirrors them in a JSON file after each change. _saved
 * holds the list as last read or written, and Save compares against it to skip needless writes.
 * ShowDue takes out the reminders whose time has come, saves the rest and then passes them to
 * Show.
 */
#include "sdk/local_notifications.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace sdk {
namespace {

// Hands the reminder to the desktop's notification service without waiting for it.
void ShowOnDesktop(const Notification& n) {
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  // The argument array needs writable characters, hence the copies. No shell is involved, so
  // quotes in a reminder stay plain text.
  std::string title = n.Title, text = n.Text;
  char program[] = "notify-send";
  char* argv[] = {program, title.data(), text.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, WNOHANG);
}

}  // namespace

LocalNotifications::LocalNotifications(std::string file) : Show(&ShowOnDesktop), _file(std::move(file)) {
  if (_file.empty()) return;
  std::ifstream in(_file);
  if (!in) return;
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_array()) return;
  // An entry with a missing or mistyped member is skipped and the others are kept; a missing one
  // reads as null and fails its type test.
  for (const auto& e : doc)
    if (e.is_object() && e.value("title", nlohmann::json()).is_string() && e.value("text", nlohmann::json()).is_string() &&
        e.value("due", nlohmann::json()).is_number_integer())
      _pending.push_back({e["title"], e["text"], e["due"]});
  _saved = _pending;
}

void LocalNotifications::CancelAll() {
  _pending.clear();
  Save();
}

void LocalNotifications::Schedule(Notification notification) {
  _pending.push_back(std::move(notification));
  Save();
}

void LocalNotifications::ReplaceAll(std::vector<Notification> notifications) {
  _pending = std::move(notifications);
  Save();
}

void LocalNotifications::ShowDue(std::int64_t now) {
  // Reminders still to come move to the front, and both groups keep their order. With due times 5,
  // 20, 8 and now at 10, 20 stays pending and 5, 8 are shown. One due exactly at now is shown.
  auto due = std::stable_partition(_pending.begin(), _pending.end(), [now](const Notification& n) { return n.Due > now; });
  if (due == _pending.end()) return;
  std::vector<Notification> shown(std::make_move_iterator(due), std::make_move_iterator(_pending.end()));
  _pending.erase(due, _pending.end());
  // The due ones are already in their own vector here, so Show may schedule new reminders without
  // disturbing the loop below.
  Save();
  for (const Notification& n : shown)
    if (Show) Show(n);
}

void LocalNotifications::Save() {
  if (_file.empty() || _pending == _saved) return;
  nlohmann::json doc = nlohmann::json::array();
  for (const Notification& n : _pending) doc.push_back({{"title", n.Title}, {"text", n.Text}, {"due", n.Due}});
  // Written beside the real file and then renamed over it, so an interrupted write leaves the
  // previous schedule in place.
  const std::string temp = _file + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, _file, ec);
  // Updated only on success; after a failure the lists still differ and the next Save tries again.
  if (!ec) _saved = _pending;
}

}  // namespace sdk
