/*
 * Shows an app-open ad when the player returns to the game, driven by the subscriptions made in
 * Start. AdMob's initialisation requests the first ad, the ad manager's show events raise and
 * lower a guard, and a change of app state starts the delayed show. The guard and the capping flag
 * are both read when the return is handled, before the delay begins. The handlers for an ad
 * opening, closing, failing or being clicked request the next ad.
 */
#include "game/ads/ads_app_open_ads.hpp"

#include "engine/settings_file.hpp"
#include "game/ads/ads_host.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ump_admob.hpp"
#include "game/online/game_analytic.hpp"
#include "sdk/services.hpp"

namespace {
constexpr const char* kSessionKey = "open_session";
constexpr const char* kLogPrefix = "QMR (AdsAppOpenAds) - (LoadOpenAds) - ";
// Longer than the foreground delay, so that coming back from a mediation ad finds the guard still up.
constexpr double kMediationGuardSeconds = 1.7;
constexpr double kForegroundDelaySeconds = 1.5;
}  // namespace

AdsAppOpenAds::AdsAppOpenAds() : CappingTime(engine::BuildSettings::Int("ads.AppOpenCapping", 30)) {
  IsOff = engine::BuildSettings::Bool("ads.AppOpenOff", false);
  AdUnitId = engine::BuildSettings::String("ads.AppOpenId");
}

// The start is counted before the off switch is read, so the session count advances even with
// these ads turned off. In that case no subscription is made.
void AdsAppOpenAds::Start() {
  NextSession();
  if (IsOff) return;
  _initConnection = UMP_Admob::Instance()->AdmobInitCallback.Subscribe([this] { LoadOpenAds(); });
  _mediationConnection = AdsManager::Instance()->AdsShowCallback.Subscribe([this](bool shown) { OnMediationShow(shown); });
  _appStateConnection =
      sdk::Services::GetLifecycle().AppStateChanged.Subscribe([this](sdk::AppState s) { OnAppStateChanged(s); });
}

void AdsAppOpenAds::OnDestroy() {
  _appStateConnection.Disconnect();
  _initConnection.Disconnect();
  _mediationConnection.Disconnect();
  ReleaseAds();
}

void AdsAppOpenAds::NextSession() {
  AdsHost& host = AdsHost::Current();
  host.SetInt(kSessionKey, host.GetInt(kSessionKey) + 1);
}

// A count of 1 gives false and a count of 2 gives true.
bool AdsAppOpenAds::IsCanOpen() const { return AdsHost::Current().GetInt(kSessionKey) > 1; }

void AdsAppOpenAds::OnMediationShow(bool shown) {
  if (shown) {
    _isMediationShow = true;
    // A clear still pending from an earlier ad would otherwise drop the guard while this one is
    // up.
    StopCoroutine("ClearMediationShow");
  } else {
    RestartCoroutine("ClearMediationShow", ClearMediationShow());
  }
}

engine::Routine AdsAppOpenAds::ClearMediationShow() {
  co_await engine::WaitSeconds{kMediationGuardSeconds};
  _isMediationShow = false;
}

void AdsAppOpenAds::LoadOpenAds() {
  isShowingAd = false;
  RequestAd(kLogPrefix, nullptr);
}

void AdsAppOpenAds::OnAppStateChanged(sdk::AppState state) {
  // The queued callback holds a handle, not this, because the component may be destroyed before
  // the main thread runs it.
  auto self = GetHandle<AdsAppOpenAds>();
  sdk::Services::GetMobileAds().RunOnMainThread([self, state] {
    AdsAppOpenAds* me = self.Get();
    // The cover guard is read on return as well: coming back soon after a mediation ad closed shows none,
    // however long the delay.
    if (!me || me->IsDestroyed() || state != sdk::AppState::Foreground || me->_isCapping || me->_isMediationShow)
      return;
    me->RestartCoroutine("ShowAfterDelay", me->ShowAfterDelay());
  });
}

engine::Routine AdsAppOpenAds::ShowAfterDelay() {
  co_await engine::WaitSeconds{kForegroundDelaySeconds};
  ShowAdIfAvailable();
}

engine::Routine AdsAppOpenAds::EndCapping() {
  co_await engine::WaitSeconds{static_cast<double>(CappingTime)};
  _isCapping = false;
}

void AdsAppOpenAds::OnAdOpened() {
  engine::Log::Info("App open ad full screen content opened.");
  isShowingAd = true;
  OpenAdsShowCallback.Invoke(OpenAdsStatus::Show);
  // An opening during a running cap does not extend it. With 30 seconds, an ad opened at 0 blocks
  // a return at 20 but not one at 31.
  if (!_isCapping) {
    _isCapping = true;
    RestartCoroutine("EndCapping", EndCapping());
  }
  GameAnalytic::OpenAds();
  LoadOpenAds();
}

void AdsAppOpenAds::OnAdClosed() {
  engine::Log::Info("App open ad full screen content closed.");
  LoadOpenAds();
  OpenAdsShowCallback.Invoke(OpenAdsStatus::Close);
}

void AdsAppOpenAds::OnAdFailed(const sdk::AdError& error) {
  engine::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
  isShowingAd = false;
  // The next ad is requested before listeners hear of the failure. A failed show starts no capping
  // period.
  LoadOpenAds();
  OpenAdsShowCallback.Invoke(OpenAdsStatus::Failed);
}

void AdsAppOpenAds::OnAdClicked() { LoadOpenAds(); }
