/*
 * Hands out the installed service, or the offline one where the installed pointer is null. The
 * choice is made at each call, so a reference obtained before Install keeps pointing at the
 * offline object. Install and Uninstall replace the whole record at once, and nothing in it is
 * owned or deleted here.
 */
#include "sdk/services.hpp"

#include "sdk/local_services.hpp"

namespace sdk {
namespace {
struct InstalledSet {
  AdMediation* Mediation = nullptr;
  MobileAds* Mobile = nullptr;
  Consent* ConsentService = nullptr;
  Analytics* AnalyticsService = nullptr;
  Attribution* AttributionService = nullptr;
  AppLifecycle* Lifecycle = nullptr;
};
// Built on first use, so it is ready even for code that runs during static initialisation
// elsewhere.
InstalledSet& Current() {
  static InstalledSet installed;
  return installed;
}
LocalServices& Offline() { return LocalServices::Offline(); }
}  // namespace


// Only the chosen branch is evaluated, so the offline set is not created until a getter needs it.
AdMediation& Services::GetMediation() { return Current().Mediation ? *Current().Mediation : Offline().mediation(); }
MobileAds& Services::GetMobileAds() { return Current().Mobile ? *Current().Mobile : Offline().mobileAds(); }
Consent& Services::GetConsent() { return Current().ConsentService ? *Current().ConsentService : Offline().consent(); }
Analytics& Services::GetAnalytics() {
  return Current().AnalyticsService ? *Current().AnalyticsService : Offline().analytics();
}
Attribution& Services::GetAttribution() {
  return Current().AttributionService ? *Current().AttributionService : Offline().attribution();
}
AppLifecycle& Services::GetLifecycle() { return Current().Lifecycle ? *Current().Lifecycle : Offline().lifecycle(); }

void Services::Install(AdMediation* mediation, MobileAds* mobileAds, Consent* consent, Analytics* analytics,
                       Attribution* attribution, AppLifecycle* lifecycle) {
  Current() = {mediation, mobileAds, consent, analytics, attribution, lifecycle};
}

void Services::Uninstall() { Current() = {}; }

// One pointer stands for the whole set, because Install expects all of them together.
bool Services::Installed() { return Current().Mediation != nullptr; }

}  // namespace sdk
