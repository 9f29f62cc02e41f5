#pragma once
#include "engine/routine.hpp"
#include "game/ads/app_open_ads_base.hpp"
#include "sdk/app_lifecycle.hpp"

/// The app-open ad shown 1.5 s after the player comes back to the game, with a capping period and a guard
/// against coming back from a full-screen ad of AdsManager.
class AdsAppOpenAds : public AppOpenAdsBase<AdsAppOpenAds> {
public:
  /// Seconds after an app-open ad opens during which returning shows none (build setting "ads.AppOpenCapping").
  int CappingTime;

  AdsAppOpenAds();
  void Start() override;
  void OnDestroy() override;

  /// Loads the next app-open ad (replacing a held one).
  void LoadOpenAds();
  /// More than one start has been counted ("open_session").
  bool IsCanOpen() const;
  /// Counts one more start ("open_session").
  void NextSession();
  /// A full-screen ad of AdsManager is up or closed less than 1.7 s ago.
  bool IsMediationShow() const { return _isMediationShow; }
  /// An app-open ad opened less than CappingTime seconds ago.
  bool IsCapping() const { return _isCapping; }

protected:
  void OnAdOpened() override;
  void OnAdClosed() override;
  void OnAdFailed(const sdk::AdError& error) override;
  void OnAdClicked() override;

private:
  void OnAppStateChanged(sdk::AppState state);
  void OnMediationShow(bool shown);
  engine::Routine ClearMediationShow();
  engine::Routine ShowAfterDelay();
  engine::Routine EndCapping();

  bool _isCapping = false;
  sdk::Connection _initConnection;
  sdk::Connection _mediationConnection;
  sdk::Connection _appStateConnection;
};
