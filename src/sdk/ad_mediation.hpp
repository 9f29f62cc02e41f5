#pragma once
#include <string>

#include "sdk/ad_types.hpp"
#include "sdk/event.hpp"

namespace sdk {

/// Callbacks of a full-screen format (rewarded videos and interstitials), each with the ad unit id.
struct FullScreenAdEvents {
  Event<const std::string&, const AdInfo&> OnAdLoaded;
  Event<const std::string&, const ErrorInfo&> OnAdLoadFailed;
  Event<const std::string&, const AdInfo&> OnAdDisplayed;
  Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailed;
  Event<const std::string&, const AdInfo&> OnAdClicked;
  Event<const std::string&, const AdInfo&> OnAdHidden;
  Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

/// Callbacks of the rewarded format: the full-screen ones and the earned reward.
struct RewardedAdEvents : FullScreenAdEvents {
  /// Raised when the video has been watched to its end, before it is hidden.
  Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedReward;
};

/// Callbacks of an on-screen view (banner, medium rectangle).
struct AdViewEvents {
  Event<const std::string&, const AdInfo&> OnAdLoaded;
  Event<const std::string&, const ErrorInfo&> OnAdLoadFailed;
  Event<const std::string&, const AdInfo&> OnAdClicked;
  Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
  Event<const std::string&, const AdInfo&> OnAdExpanded;
  Event<const std::string&, const AdInfo&> OnAdCollapsed;
};

/// The ad-mediation service: rewarded videos, interstitials, a banner and a medium rectangle per ad unit.
/// Every callback arrives on the main thread during a later frame, never inside the call that caused it.
class AdMediation {
public:
  virtual ~AdMediation() = default;

  /// Hands over the service key; must come before InitializeSdk. The key is never logged.
  virtual void SetSdkKey(const std::string& key) = 0;
  /// Starts initialisation; OnSdkInitialized follows when it completes.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  Event<> OnSdkInitialized;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  /// Shows the loaded rewarded video of the unit; `placement` names where the game shows it ("" for none).
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;
  RewardedAdEvents Rewarded;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;
  FullScreenAdEvents Interstitial;

  /// Creates (and starts loading) the banner of the unit, hidden until ShowBanner.
  virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  /// Where the unit's banner covers the window now; empty while it is not on screen.
  virtual ViewFrame GetBannerFrame(const std::string& adUnitId) const = 0;
  AdViewEvents Banner;

  /// Creates (and starts loading) the medium rectangle of the unit, hidden until ShowMRec.
  virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
  /// Where the unit's medium rectangle covers the window now; empty while it is not on screen.
  virtual ViewFrame GetMRecFrame(const std::string& adUnitId) const = 0;
  AdViewEvents MRec;
};

}  // namespace sdk
