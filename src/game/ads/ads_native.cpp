/*
 * Loads a native ad on each enable and lays it out from Update. The load callback only stores the
 * ad and raises nativeAdLoaded; Update sees the flag, copies the texts, passes them to the UI
 * hooks, registers the panel objects with the ad and swaps the loading panel for the content.
 */
#include "game/ads/ads_native.hpp"

#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "sdk/services.hpp"

AdsNative::AdsNative() : AdUnitId(engine::BuildSettings::String("ads.NativeId")) {}

void AdsNative::OnEnable() {
  nativeAdLoaded = false;
  RequestNativeAd();
}

void AdsNative::RequestNativeAd() {
  // The panel may be gone when the answer arrives, so the callback holds a handle and not this.
  auto self = GetHandle<AdsNative>();
  sdk::Services::GetMobileAds().LoadNativeAd(
      AdUnitId, sdk::AdRequest{}, [self](std::shared_ptr<sdk::NativeAd> ad, std::optional<sdk::AdError> error) {
        AdsNative* me = self.Get();
        if (!me || me->IsDestroyed()) return;
        if (error || !ad) {
          engine::Log::Info("Initialization Failed");
          return;
        }
        engine::Log::Info("Initialization loaded  : " + ad->ToString());
        me->nativeAd = ad;
        me->nativeAdLoaded = true;
      });
}

void AdsNative::Update() {
  if (!nativeAdLoaded || !nativeAd) return;
  IconTexture = nativeAd->GetIconTexture();
  HeadlineText = nativeAd->GetHeadlineText();
  DescriptionText = nativeAd->GetBodyText();
  if (SetImage) SetImage(Icon.Get(), IconTexture);
  if (SetText) {
    SetText(TxtHeadline.Get(), HeadlineText);
    SetText(TxtDescription.Get(), DescriptionText);
  }
  if (!nativeAd->RegisterIconImageGameObject(Icon.Get())) engine::Log::Info("Error registering icon");
  if (!nativeAd->RegisterHeadlineTextGameObject(TxtHeadline.Get())) engine::Log::Info("Error registering headline");
  if (!nativeAd->RegisterBodyTextGameObject(TxtDescription.Get())) engine::Log::Info("Error registering body");
  if (engine::GameObject* content = ContentPanel.Get()) content->SetActive(true);
  if (engine::GameObject* loading = LoadingPanel.Get()) loading->SetActive(false);
  // Lowered so that a loaded ad is laid out and registered once, not on every frame.
  nativeAdLoaded = false;
}
