#pragma once
#include <string>
#include <vector>

#include "sdk/analytics.hpp"

/// The one way game code reports to the analytics service: fire and forget, every failure caught and logged.
class AnalyticsSend {
public:
  /// Sends the event; when `guarded`, only once the analytics service is ready (FirebaseExecute).
  static void Event(const std::string& name, const std::vector<sdk::Parameter>& parameters = {}, bool guarded = false);
  /// Sets a user property (not guarded).
  static void UserProperty(const std::string& name, const std::string& value);
};
