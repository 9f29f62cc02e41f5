/*
 * Forwards events and user properties to the analytics service, turning a standard exception into
 * a log line so that reporting cannot interrupt the caller.
 */
#include "game/online/analytics_send.hpp"

#include <exception>

#include "engine/log.hpp"
#include "game/online/firebase_execute.hpp"
#include "sdk/services.hpp"

void AnalyticsSend::Event(const std::string& name, const std::vector<sdk::Parameter>& parameters, bool guarded) {
  // An event sent too early is dropped, not queued for later.
  if (guarded && !FirebaseExecute::isFirebaseInitialized) return;
  try {
    sdk::Services::GetAnalytics().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void AnalyticsSend::UserProperty(const std::string& name, const std::string& value) {
  try {
    sdk::Services::GetAnalytics().SetUserProperty(name, value);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}
