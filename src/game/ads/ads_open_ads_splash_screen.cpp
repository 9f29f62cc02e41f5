/*
 * Counts launches and, unless switched off, loads an app-open ad when UMP_Admob raises
 * AoAInitCallback. An ad that arrives is shown at once if the launch count and the scene allow it;
 * otherwise the base class holds it, and a later return to the foreground tries to show it. The
 * launch count, kept through AdsHost, also picks the splash duration, so Start has to run before
 * GetTimeAoa is asked.
 */
#include "game/ads/ads_open_ads_splash_screen.hpp"

#include "engine/settings_file.hpp"
#include "game/ads/ads_host.hpp"
#include "game/ads/ump_admob.hpp"
#include "game/online/game_analytic.hpp"
#include "sdk/services.hpp"

namespace {
constexpr const char* kSessionKey = "open_session_splash";
constexpr const char* kSplashScene = "SplashScene";
constexpr const char* kLogPrefix = "QMR (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - ";
}  // namespace

AdsOpenAdsSplashScreen::AdsOpenAdsSplashScreen()
    : Session(engine::BuildSettings::Int("ads.SplashSession", 1)),
      TimeSessionFirst(static_cast<float>(engine::BuildSettings::Number("splash.TimeSessionFirst", 4.0))),
      TimeSessionContinue(static_cast<float>(engine::BuildSettings::Number("splash.TimeSessionLater", 3.0))),
      TimeNoAoa(static_cast<float>(engine::BuildSettings::Number("splash.TimeNoAppOpen", 1.5))) {
  IsOff = engine::BuildSettings::Bool("ads.AppOpenSplashOff", false);
  AdUnitId = engine::BuildSettings::String("ads.AppOpenSplashId");
}

void AdsOpenAdsSplashScreen::Start() {
  // The launch is counted even when the ad is off, because GetTimeAoa still depends on the count.
  NextSession();
  if (IsOff) return;
  _initConnection = UMP_Admob::Instance()->AoAInitCallback.Subscribe([this] { RequestAndShowStartGame(); });
  _appStateConnection =
      sdk::Services::GetLifecycle().AppStateChanged.Subscribe([this](sdk::AppState s) { OnAppStateChanged(s); });
}

void AdsOpenAdsSplashScreen::OnDestroy() {
  // Both handlers capture this directly, so their connections must end before the object goes
  // away.
  _appStateConnection.Disconnect();
  _initConnection.Disconnect();
  if (UMP_Admob* ump = UMP_Admob::InstanceIfExists()) ump->AoAInitCallback.Clear();
  ReleaseAds();
}

void AdsOpenAdsSplashScreen::NextSession() {
  AdsHost& host = AdsHost::Current();
  host.SetInt(kSessionKey, host.GetInt(kSessionKey) + 1);
}

bool AdsOpenAdsSplashScreen::IsCanOpen() const { return AdsHost::Current().GetInt(kSessionKey) >= Session; }
bool AdsOpenAdsSplashScreen::IsSessionFirst() const { return AdsHost::Current().GetInt(kSessionKey) == 1; }
bool AdsOpenAdsSplashScreen::IsSplashScreen() const {
  return engine::Engine::Get().ActiveSceneName() == kSplashScene;
}

// With Session 1, a count of 1 gives TimeSessionFirst and a count of 2 gives TimeSessionContinue.
// With Session 3, counts 1 and 2 give TimeNoAoa and count 3 gives TimeSessionContinue;
// TimeSessionFirst is then never reached.
float AdsOpenAdsSplashScreen::GetTimeAoa() const {
  if (IsCanOpen()) return IsSessionFirst() ? TimeSessionFirst : TimeSessionContinue;
  return TimeNoAoa;
}

void AdsOpenAdsSplashScreen::RequestAndShowStartGame() {
  RequestAd(kLogPrefix, [](AdsOpenAdsSplashScreen& me) {
    // The ad may arrive after the splash has ended, so the conditions are checked here and not at
    // the request.
    if (me.IsCanOpen() && me.IsSplashScreen() && AdsHost::Current().IsSplashScreen()) {
      engine::Log::Info(std::string(kLogPrefix) + "Show On Splash Screen");
      me.ShowAdIfAvailable();
    }
  });
}

void AdsOpenAdsSplashScreen::OnAppStateChanged(sdk::AppState state) {
  // The notification comes from the platform: read no state before it is on the main thread.
  auto self = GetHandle<AdsOpenAdsSplashScreen>();
  sdk::Services::GetMobileAds().RunOnMainThread([self, state] {
    AdsOpenAdsSplashScreen* me = self.Get();
    if (me && !me->IsDestroyed() && state == sdk::AppState::Foreground) me->ShowAdIfAvailable();
  });
}

void AdsOpenAdsSplashScreen::OnAdOpened() {
  engine::Log::Info("App open ad full screen content opened.");
  isShowingAd = true;
  GameAnalytic::OpenAds();
}

void AdsOpenAdsSplashScreen::OnAdClosed() {
  engine::Log::Info("App open ad full screen content closed.");
  OpenAdsShowCallback.Invoke(OpenAdsStatus::Close);
}

// The base class has already destroyed and dropped the ad, and isShowingAd is false before the
// listeners hear of the failure.
void AdsOpenAdsSplashScreen::OnAdFailed(const sdk::AdError& error) {
  engine::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
  isShowingAd = false;
  OpenAdsShowCallback.Invoke(OpenAdsStatus::Failed);
}
