#pragma once
#include "sdk/ad_mediation.hpp"
#include "sdk/analytics.hpp"
#include "sdk/app_lifecycle.hpp"
#include "sdk/attribution.hpp"
#include "sdk/consent.hpp"
#include "sdk/mobile_ads.hpp"

namespace sdk {

/// Where the game finds its outside services. The app installs one implementation of each at start-up
/// (LocalServices on the desktop); game code talks only to these interfaces. Until something is installed,
/// an offline set answers: nothing initialises, nothing loads, nothing is written.
class Services {
public:
  static AdMediation& GetMediation();
  static MobileAds& GetMobileAds();
  static Consent& GetConsent();
  static Analytics& GetAnalytics();
  static Attribution& GetAttribution();
  static AppLifecycle& GetLifecycle();

  /// Installs a full set; every pointer must stay valid until Uninstall.
  static void Install(AdMediation* mediation, MobileAds* mobileAds, Consent* consent, Analytics* analytics,
                      Attribution* attribution, AppLifecycle* lifecycle);
  /// Back to the offline set.
  static void Uninstall();
  static bool Installed();
};

}  // namespace sdk
