#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "sdk/mobile_ads.hpp"

/// A native-ad panel: loads an ad each time it is enabled and lays its icon, headline and body out.
class AdsNative : public Toval::ComponentBase {
public:
  /// Native ad unit id (build setting "ads.NativeId"); never logged.
  std::string AdUnitId;
  /// The icon image, headline text and body text objects of the panel.
  engine::Handle<engine::GameObject> Icon;
  engine::Handle<engine::GameObject> TxtHeadline;
  engine::Handle<engine::GameObject> TxtDescription;
  /// Shown once an ad is laid out; the loading panel stays up until then (and after a failure).
  engine::Handle<engine::GameObject> ContentPanel;
  engine::Handle<engine::GameObject> LoadingPanel;
  /// An ad arrived and waits to be laid out at the next frame.
  bool nativeAdLoaded = false;
  /// The loaded ad, or nullptr.
  std::shared_ptr<sdk::NativeAd> nativeAd;

  /// What the panel shows, for the renderer and the automation until the UI toolkit draws the panel.
  std::string IconTexture;
  std::string HeadlineText;
  std::string DescriptionText;
  /// How the UI toolkit puts an image or a text into a panel object (nothing when unset).
  std::function<void(engine::GameObject*, const std::string& texture)> SetImage;
  std::function<void(engine::GameObject*, const std::string& text)> SetText;

  AdsNative();
  void OnEnable() override;
  void Update() override;

  /// Loads a native ad.
  void RequestNativeAd();
};
