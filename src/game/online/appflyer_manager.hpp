#pragma once
#include <string>

#include "game/framework/component_base.hpp"
#include "sdk/attribution.hpp"

/// Starts the attribution service when it starts; receives its conversion answers (and ignores them).
class AppflyerManager : public Toval::ComponentBase, public sdk::ConversionListener {
public:
  /// The attribution developer key (build setting "analytics.AttributionDevKey").
  std::string Key;
  /// App ids of the two phone stores (settings; not handed to the service).
  std::string AndroidAppID;
  std::string IOSAppID;

  AppflyerManager();
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
