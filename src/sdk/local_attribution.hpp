#pragma once
#include <string>

#include "sdk/attribution.hpp"
#include "sdk/event_log.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// The local stand-in of the attribution service: in-app events and ad revenue become JSON lines of
/// "attribution.jsonl" in the data directory. After Start it answers the conversion listener once ("Organic").
class LocalAttribution : public Attribution {
public:
  LocalAttribution(TaskQueue& tasks, const std::string& fileName);

  void StartAdRevenue(const std::vector<std::string>& adRevenueTypes) override;
  void Init(const std::string& devKey, const std::string& appId, std::weak_ptr<ConversionListener> listener) override;
  void Start() override;
  void SendEvent(const std::string& name, const AttributionValues& values) override;
  void LogAdRevenue(const AdRevenueData& data, const AttributionValues& additional) override;

  EventLog& Records() { return _log; }
  bool Started() const { return _started; }
  /// When not empty, every call throws an error with this message (tests of the failure paths).
  std::string FailWith;

private:
  void ThrowIfFailing() const;
  TaskQueue& _tasks;
  EventLog _log;
  std::weak_ptr<ConversionListener> _listener;
  bool _hasKey = false;
  bool _started = false;
};

}  // namespace sdk
