#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/settings_file.hpp"
#include "game/ads/ads_manager.hpp"
#include "sdk/local_services.hpp"
#include "support/layout_check.hpp"

/// The local ad services with only the banner and the medium rectangle filled, at once, and the
/// game's ad manager in the open scene, so screens see the views as a player's phone shows them.
struct AdViews {
  std::unique_ptr<sdk::LocalServices> services;

  /// Starts the services; call before the scene opens.
  void Start() {
    engine::Json ads = {{"SdkKey", std::string(86, 'k')}, {"AdRewardId", "reward"}, {"AdInterId", "inter"},
                        {"AdBannerId", "banner"},         {"AdMRecId", "mrec"}};
    engine::BuildSettings::Mutable()["ads"] = ads;
    services = std::make_unique<sdk::LocalServices>();
    services->config().Apply({{"fill", {{"banner", 1.0}, {"mrec", 1.0}, {"rewarded", 0.0}, {"interstitial", 0.0}}},
                              {"latency", 0.0}});
  }
  /// Adds the ad manager to the open scene and runs frames until the banner is up.
  AdsManager* Attach(engine::Engine& engine) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    engine.RunUntil([ads] { return !Empty(ads->BannerArea()); }, 2);
    return ads;
  }
  /// The views on screen now, for the layout check.
  static std::vector<layout_check::Area> Areas() {
    std::vector<layout_check::Area> areas;
    if (AdsManager* ads = AdsManager::InstanceIfExists()) {
      if (const auto r = ads->BannerArea(); !Empty(r)) areas.push_back({"AdBanner", r});
      if (const auto r = ads->MRecArea(); !Empty(r)) areas.push_back({"AdMRec", r});
    }
    return areas;
  }
  /// Ends the services; call after the scene is gone.
  void Stop() {
    services.reset();
    engine::BuildSettings::Mutable() = engine::Json::object();
  }
  static bool Empty(const engine::ui::Rect& r) { return r.width <= 0 || r.height <= 0; }
};
