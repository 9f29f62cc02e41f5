/*
 * Turns analytics calls into JSON records in an event log and answers the dependency check through
 * the task queue. The constructor takes the check's delay and status from the build settings; both
 * are public and can be changed afterwards. The interface methods call ThrowIfFailing first, so a
 * set FailWith stops them before they change or record anything. Switching collection off silently
 * drops events and user properties.
 */
#include "sdk/local_analytics.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace sdk {
namespace {
// The order must match the values of DependencyStatus, because the code casts between index and
// status in both directions.
constexpr const char* kStatusNames[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                        "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                                        "UnavailableUpdating", "UnavailableOther"};

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

engine::Json ParameterValue(const Parameter& p) {
  return std::visit([](const auto& v) { return engine::Json(v); }, p.Value);
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) { return kStatusNames[static_cast<int>(status)]; }

// Ignores case and leaves `out` untouched when nothing matches; the constructor relies on that to
// keep Available.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
  for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
    if (Lower(text) == Lower(kStatusNames[i])) {
      out = static_cast<DependencyStatus>(i);
      return true;
    }
  return false;
}

// A delay setting of 0 or less is raised to 1 frame.
LocalAnalytics::LocalAnalytics(TaskQueue& tasks, const std::string& fileName)
    : DependencyFrames(std::max(1, engine::BuildSettings::Int("analytics.dependency_frames", 3))),
      Status(DependencyStatus::Available),
      _tasks(tasks),
      _log(fileName) {
  const std::string status = engine::BuildSettings::String("analytics.dependency_status", "Available");
  if (!ParseDependencyStatus(status, Status))
    engine::Log::Error("build settings analytics.dependency_status: unknown status \"" + status +
                       "\"; \"Available\" is used");
}

void LocalAnalytics::ThrowIfFailing() const {
  if (!FailWith.empty()) throw std::runtime_error(FailWith);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  ThrowIfFailing();
  _tasks.Post(
      [this, done = std::move(done)] {
        // Status is read when the task runs, so a change made after the request still shows in the
        // answer.
        if (done) done(Status);
      },
      0, DependencyFrames);
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  ThrowIfFailing();
  _collection = enabled;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  ThrowIfFailing();
  if (!_collection) return;
  engine::Json params = engine::Json::object();
  // If a name occurs twice, the later value replaces the earlier one.
  for (auto& p : parameters) params[p.Name] = ParameterValue(p);
  _log.Append({{"event", name}, {"params", std::move(params)}});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  ThrowIfFailing();
  if (!_collection) return;
  _log.Append({{"user_property", name}, {"value", value}});
}

}  // namespace sdk
