#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"
#include "sdk/event.hpp"
#include "sdk/mobile_ads.hpp"

/// The back-fill interstitial of the second ad service: shown when the mediation service has no
/// interstitial, and (capped) when certain menu popups close.
class AdsBackFillAdmob : public Toval::SingletonGame<AdsBackFillAdmob> {
public:
  /// Disables the component (build setting "ads.BackFillOff").
  bool IsOff;
  /// Back-fill interstitial unit id (build setting "ads.BackFillId"); never logged.
  std::string AdUnitId;
  /// Seconds between two capped shows (build setting "ads.BackFillCapping").
  int TimeCapping;
  /// The capping period already runs at start (build setting "ads.BackFillCappingStart").
  bool IsCappingStart;
  /// True when the back-fill opens, false when it closes.
  sdk::Event<bool> AdsShowCallback;

  AdsBackFillAdmob();
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  /// Loads a new interstitial, destroying a held one.
  void LoadAd();
  /// Destroys the held interstitial.
  void DestroyAd();
  /// Shows the held interstitial if it can be shown; no capping.
  void ShowAd();
  /// Shows the held interstitial outside the capping period, and starts one.
  void ShowAdByCapping();
  /// Starts the capping period.
  void Capping();
  /// A capped show is allowed now.
  bool IsCanShowInter() const { return _isCanShowInter; }
  /// An interstitial is held and can be shown.
  bool IsReady() const { return _interstitialAd && _interstitialAd->CanShowAd(); }

private:
  void Hold(std::shared_ptr<sdk::FullScreenAd> ad);
  engine::Routine EndCapping();

  std::shared_ptr<sdk::FullScreenAd> _interstitialAd;
  std::shared_ptr<sdk::FullScreenAd> _retired;
  bool _isCanShowInter = false;
  sdk::Connection _initConnection;
  std::vector<sdk::Connection> _adConnections;
};
