#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/event.hpp"

namespace sdk {

/// Result of the analytics service's dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
/// The status's name ("Available", "UnavailableOther").
const char* DependencyStatusName(DependencyStatus status);
/// Parses a status name, case-insensitively; false when the text names none.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

/// A typed event parameter.
struct Parameter {
  std::string Name;
  std::variant<std::string, std::int64_t, double> Value;
  Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
  Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
  Parameter(std::string name, std::int64_t value) : Name(std::move(name)), Value(value) {}
  Parameter(std::string name, int value) : Name(std::move(name)), Value(static_cast<std::int64_t>(value)) {}
  Parameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
};

/// A push message the analytics service's messaging part received.
struct PushMessage {
  std::string From;
  std::string Body;
};

/// The analytics service: named events with typed parameters, user properties and push-message registration.
/// Calls may throw when the service fails; the game catches and logs.
class Analytics {
public:
  virtual ~Analytics() = default;
  /// Checks (and repairs) what the service needs; `done` runs on the main thread with the result.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

  Event<const std::string&> TokenReceived;
  Event<const PushMessage&> MessageReceived;
};

}  // namespace sdk
