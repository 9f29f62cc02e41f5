#pragma once
#include "game/ads/app_open_ads_base.hpp"
#include "sdk/app_lifecycle.hpp"

/// The splash app-open ad: loaded once the second ad service is ready, shown only while the splash runs and
/// the launch count has reached `Session`; it sets how long the splash waits.
class AdsOpenAdsSplashScreen : public AppOpenAdsBase<AdsOpenAdsSplashScreen> {
public:
  /// Launch count from which the splash ad may show (build setting "ads.SplashSession").
  int Session;
  /// Splash duration, seconds: first launch with the ad allowed, later launches with it, and without it
  /// (build settings "splash.TimeSessionFirst", "splash.TimeSessionLater", "splash.TimeNoAppOpen").
  float TimeSessionFirst;
  float TimeSessionContinue;
  float TimeNoAoa;

  AdsOpenAdsSplashScreen();
  void Start() override;
  void OnDestroy() override;

  /// The launch count has reached Session.
  bool IsCanOpen() const;
  /// This is the first launch.
  bool IsSessionFirst() const;
  /// The active scene is the splash scene.
  bool IsSplashScreen() const;
  /// How long the splash waits, seconds.
  float GetTimeAoa() const;
  /// Loads the splash ad and shows it if the splash still runs.
  void RequestAndShowStartGame();
  /// Counts one more launch ("open_session_splash").
  void NextSession();

protected:
  void OnAdOpened() override;
  void OnAdClosed() override;
  void OnAdFailed(const sdk::AdError& error) override;

private:
  void OnAppStateChanged(sdk::AppState state);
  sdk::Connection _initConnection;
  sdk::Connection _appStateConnection;
};
