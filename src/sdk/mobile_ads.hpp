#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/event.hpp"

namespace engine {
class GameObject;
}

namespace sdk {

/// Targeting of a load request of the second ad service (the game sends the default one).
struct AdRequest {};

/// Why a load or a show of the second ad service failed.
struct AdError {
  int Code = 0;
  std::string Message;
  /// "Code <n>: <message>", the way the game logs it.
  std::string ToString() const;
};

/// What one paid impression was worth.
struct AdValue {
  std::int64_t ValueMicros = 0;  ///< value in millionths of the currency unit
  std::string CurrencyCode = "USD";
};

/// Where a loaded ad came from; its text never contains an ad unit id.
struct ResponseInfo {
  std::string ResponseId;
  std::string AdapterName;
  std::string ToString() const;
};

/// A loaded full-screen ad of the second service (app-open ad or interstitial). Its callbacks arrive on the
/// main thread during a later frame.
class FullScreenAd {
public:
  virtual ~FullScreenAd() = default;
  /// Loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  /// Releases the ad; it can no longer be shown.
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
  /// A short description of the handle (its kind and serial number).
  virtual std::string ToString() const = 0;

  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;
  Event<const AdValue&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
};

/// A loaded native ad: the parts the game lays out itself.
class NativeAd {
public:
  virtual ~NativeAd() = default;
  /// Name of the icon image (the renderer draws it).
  virtual std::string GetIconTexture() const = 0;
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetBodyText() const = 0;
  /// Ties a scene object to the ad for click and impression tracking; false when refused.
  virtual bool RegisterIconImageGameObject(engine::GameObject* object) = 0;
  virtual bool RegisterHeadlineTextGameObject(engine::GameObject* object) = 0;
  virtual bool RegisterBodyTextGameObject(engine::GameObject* object) = 0;
  virtual std::string ToString() const = 0;
};

/// The second ad service: app-open ads, interstitials and native ads, with a main-thread executor.
class MobileAds {
public:
  using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  using NativeLoaded = std::function<void(std::shared_ptr<NativeAd> ad, std::optional<AdError> error)>;

  virtual ~MobileAds() = default;
  /// Initialises the service; `onComplete` runs on the main thread when it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual bool IsInitialized() const = 0;
  /// Loads an app-open ad; exactly one of ad and error is set in the answer.
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, FullScreenLoaded onLoaded) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  FullScreenLoaded onLoaded) = 0;
  virtual void LoadNativeAd(const std::string& adUnitId, const AdRequest& request, NativeLoaded onLoaded) = 0;
  /// Runs `fn` on the main thread at the next frame (platform notifications are moved there first).
  virtual void RunOnMainThread(std::function<void()> fn) = 0;
};

}  // namespace sdk
