/*
 * Reads the attribution settings at construction and brings the service up in Start, where a
 * standard exception is logged and goes no further.
 */
#include "game/online/appflyer_manager.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "sdk/services.hpp"

AppflyerManager::AppflyerManager()
    : Key(engine::BuildSettings::String("analytics.AttributionDevKey")),
      AndroidAppID(engine::BuildSettings::String("analytics.AndroidAppID")),
      IOSAppID(engine::BuildSettings::String("analytics.IOSAppID")) {}

void AppflyerManager::Start() {
  try {
    auto& attribution = sdk::Services::GetAttribution();
    attribution.StartAdRevenue({});
    // The object must be owned by a shared_ptr here. The service receives a weak reference, so it
    // does not keep this component alive.
    auto self = std::dynamic_pointer_cast<AppflyerManager>(shared_from_this());
    attribution.Init(Key, "", std::weak_ptr<sdk::ConversionListener>(self));
    attribution.Start();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppflyersError: ") + e.what());
  }
}
