/*
 * Lets a call through to AdsManager::ShowInter only if it fits the policy in Type; a call meant
 * for another policy does nothing. The interspersed policy needs Start to have run, because that
 * sets the opening turn to Event.
 */
#include "game/ads/ads_show.hpp"

#include "engine/settings_file.hpp"
#include "game/ads/ads_capping.hpp"
#include "game/ads/ads_manager.hpp"

AdsShow::AdsShow() {
  const int type = engine::BuildSettings::Int("ads.ShowType", 0);
  // A setting outside 0 to 2, such as 3, falls back to Direct.
  Type = type >= 0 && type <= 2 ? static_cast<AdsShowType>(type) : AdsShowType::Direct;
}

void AdsShow::Start() {
  if (Type == AdsShowType::Interspersed) _typeInterspersed = AdsShowType::Event;
}

void AdsShow::ShowInterDirect() {
  if (Type == AdsShowType::Direct) AdsManager::Instance()->ShowInter();
}

void AdsShow::ShowInterEvent(bool isWatchAds) {
  if (Type == AdsShowType::Event && !isWatchAds) AdsManager::Instance()->ShowInter();
}

void AdsShow::ShowInterInterspersed(AdsShowType type, bool isWatchAds) {
  if (Type != AdsShowType::Interspersed || _isShowInterspersed || !AdsCapping::IsCanShowInter) return;
  if (type == AdsShowType::Direct && _typeInterspersed == AdsShowType::Direct) {
    _typeInterspersed = AdsShowType::Event;
    AdsManager::Instance()->ShowInter();
    _isShowInterspersed = true;
  } else if (type == AdsShowType::Event && _typeInterspersed == AdsShowType::Event) {
    // The turn passes on even when a watched video suppresses the interstitial.
    _typeInterspersed = AdsShowType::Direct;
    if (!isWatchAds) AdsManager::Instance()->ShowInter();
  }
}

void AdsShow::ResetInterspersed() { _isShowInterspersed = false; }
