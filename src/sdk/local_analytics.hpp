#pragma once
#include <string>

#include "sdk/analytics.hpp"
#include "sdk/event_log.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// The local stand-in of the analytics service: every event and user property becomes one JSON line of
/// "analytics.jsonl" in the data directory. Its dependency check completes after a few frames, with the
/// status of the build setting "analytics.dependency_status" (default "Available").
class LocalAnalytics : public Analytics {
public:
  /// `fileName`: "" keeps the records in memory only.
  LocalAnalytics(TaskQueue& tasks, const std::string& fileName);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  EventLog& Records() { return _log; }
  bool CollectionEnabled() const { return _collection; }
  /// Frames the dependency check takes (build setting "analytics.dependency_frames", default 3).
  int DependencyFrames;
  /// The status the dependency check reports.
  DependencyStatus Status;
  /// When not empty, every call throws an error with this message (tests of the failure paths).
  std::string FailWith;

private:
  void ThrowIfFailing() const;
  TaskQueue& _tasks;
  EventLog _log;
  bool _collection = true;
};

}  // namespace sdk
