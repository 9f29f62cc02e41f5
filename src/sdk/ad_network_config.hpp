#pragma once
#include <map>
#include <string>

#include "engine/automation.hpp"
#include "sdk/ad_types.hpp"

namespace sdk {

/// How the local ad services behave: the build's "ads" settings, changeable while the game runs.
struct AdNetworkConfig {
  double Fill = 1.0;                          ///< chance, 0..1, that a load gets an ad
  /// Per-kind chances that override Fill, by FillKey ("rewarded", "interstitial", "banner", "mrec" of the
  /// mediation service; "app_open", "backfill" (its interstitial) and "native" of the second service).
  std::map<std::string, double> FillByKind;
  double Latency = 0.5;                       ///< real seconds a load takes
  double DisplayFail = 0.0;                   ///< chance, 0..1, that a show fails
  bool ConsentRequired = false;               ///< the player's region requires the consent form
  double RewardedSeconds = 15;                ///< length of a rewarded video, real seconds
  double InterstitialSeconds = 5;             ///< length of an interstitial, real seconds
  double InterstitialCloseAfter = 3;          ///< real seconds before an interstitial may be closed
  double AppOpenSeconds = 5;                  ///< length of an app-open ad, real seconds
  double BannerRefreshSeconds = 30;           ///< real seconds between two banner and rectangle impressions

  /// The chance that a load of that kind is filled.
  double FillFor(const std::string& kind) const;
  /// The kind of a format for FillFor: its format key, "backfill" for the second service's interstitial.
  static std::string FillKey(AdFormat format, bool secondService);

  /// Reads the "ads" section of the build settings; a malformed value logs one line and keeps its default.
  static AdNetworkConfig FromBuildSettings();
  /// Applies an object of changes ({"fill":1.0,"latency":0.5,"display_fail":0,"consent_required":false,...};
  /// "fill" may also be an object by format key). Returns "" when applied, else what is wrong (nothing changed).
  std::string Apply(const engine::Json& changes);
};

}  // namespace sdk
