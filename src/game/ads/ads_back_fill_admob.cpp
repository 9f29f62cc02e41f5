/*
 * Keeps one interstitial in stock and replaces it after it closes. The init callback triggers the
 * first load, the load's answer passes the ad to Hold, and Hold wires its events, of which the
 * closing one loads the next. Both show methods need a ready ad, but just the capped one reads the
 * timer flag and restarts the timer.
 */
#include "game/ads/ads_back_fill_admob.hpp"

#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/ads/ump_admob.hpp"
#include "sdk/services.hpp"

AdsBackFillAdmob::AdsBackFillAdmob()
    : IsOff(engine::BuildSettings::Bool("ads.BackFillOff", false)),
      AdUnitId(engine::BuildSettings::String("ads.BackFillId")),
      TimeCapping(engine::BuildSettings::Int("ads.BackFillCapping", 30)),
      IsCappingStart(engine::BuildSettings::Bool("ads.BackFillCappingStart", false)) {}

void AdsBackFillAdmob::Start() {
  if (IsOff) return;
  _initConnection = UMP_Admob::Instance()->BackfillInitCallback.Subscribe([this] { LoadAd(); });
  // With IsCappingStart the first capped show must wait out a whole period, 30 seconds by default;
  // otherwise it is allowed at once.
  if (IsCappingStart)
    Capping();
  else
    _isCanShowInter = true;
}

void AdsBackFillAdmob::OnDestroy() {
  _initConnection.Disconnect();
  DestroyAd();
}

void AdsBackFillAdmob::DestroyAd() {
  if (!_interstitialAd) return;
  engine::Log::Info("Destroying interstitial ad.");
  // Dropped before Destroy so that an event raised by the destruction finds no handler here.
  _adConnections.clear();
  _interstitialAd->Destroy();
  // Destroying may happen inside one of the ad's own events; the object lives until the next load answers.
  _retired = std::move(_interstitialAd);
}

void AdsBackFillAdmob::LoadAd() {
  DestroyAd();
  engine::Log::Info("Loading interstitial ad.");
  // The answer may arrive after this component is gone, so the callback holds a handle and checks
  // it instead of capturing this.
  auto self = GetHandle<AdsBackFillAdmob>();
  sdk::Services::GetMobileAds().LoadInterstitialAd(
      AdUnitId, sdk::AdRequest{}, [self](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError> error) {
        AdsBackFillAdmob* me = self.Get();
        if (!me || me->IsDestroyed()) return;
        if (error) {
          engine::Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
          return;
        }
        if (!ad) {
          engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
          return;
        }
        engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
        me->Hold(ad);
      });
}

void AdsBackFillAdmob::Hold(std::shared_ptr<sdk::FullScreenAd> ad) {
  _adConnections.clear();
  // A new ad has arrived, so the one DestroyAd set aside can be released.
  _retired.reset();
  _interstitialAd = ad;
  _adConnections.push_back(ad->OnAdFullScreenContentOpened.Subscribe([this] {
    engine::Log::Info("Interstitial ad full screen content opened.");
    AdsShowCallback.Invoke(true);
  }));
  _adConnections.push_back(ad->OnAdFullScreenContentClosed.Subscribe([this] {
    engine::Log::Info("Interstitial ad full screen content closed.");
    LoadAd();
    AdsShowCallback.Invoke(false);
  }));
  _adConnections.push_back(ad->OnAdFullScreenContentFailed.Subscribe([](const sdk::AdError& error) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
  }));
  _adConnections.push_back(ad->OnAdPaid.Subscribe([](const sdk::AdValue& value) {
    // Micros are millionths of the currency unit: 2500 with USD means 0.0025 dollars.
    engine::Log::Info("Interstitial ad paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode + ".");
  }));
  _adConnections.push_back(
      ad->OnAdImpressionRecorded.Subscribe([] { engine::Log::Info("Interstitial ad recorded an impression."); }));
  _adConnections.push_back(ad->OnAdClicked.Subscribe([] { engine::Log::Info("Interstitial ad was clicked."); }));
}

void AdsBackFillAdmob::ShowAd() {
  if (IsOff) return;
  if (IsReady()) {
    engine::Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
  } else {
    engine::Log::Error("Interstitial ad is not ready yet.");
  }
}

void AdsBackFillAdmob::ShowAdByCapping() {
  if (IsOff) return;
  if (IsReady() && _isCanShowInter) {
    engine::Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
    Capping();
  } else {
    // Also reached with a ready ad while the capping period is still running.
    engine::Log::Error("Interstitial ad is not ready yet.");
  }
}

void AdsBackFillAdmob::Capping() {
  _isCanShowInter = false;
  // A repeated call starts the wait afresh: with 30 seconds, calls at 0 and 20 allow the next
  // capped show at 50.
  RestartCoroutine("EndCapping", EndCapping());
}

engine::Routine AdsBackFillAdmob::EndCapping() {
  // The cast is required: braces reject a narrowing from a non-constant int to double.
  co_await engine::WaitSeconds{static_cast<double>(TimeCapping)};
  _isCanShowInter = true;
}
