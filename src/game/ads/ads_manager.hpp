#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.hpp"
#include "engine/ui/rect.hpp"
#include "game/framework/singleton_game.hpp"
#include "sdk/ad_types.hpp"
#include "sdk/event.hpp"

/// The game's single entry point to the ad-mediation service: rewarded videos, interstitials, the banner and
/// the medium rectangle. Keeps one rewarded ad and one interstitial loaded by polling, applies the
/// interstitial capping, and reports every paid impression to analytics and attribution.
class AdsManager : public Toval::SingletonGame<AdsManager> {
public:
  /// When set, the service is not initialised and nothing is loaded (build setting "ads.IsOff").
  bool IsOff;
  /// Ad unit ids of the four formats (build settings "ads.AdRewardId", ...).
  std::string AdRewardId;
  std::string AdInterId;
  std::string AdBannerId;
  std::string AdMRecId;
  /// The mediation service key (build setting "ads.SdkKey"); handed to the service, never logged.
  std::string SdkKey;

  /// The reward callback of the latest request; called with the request's id when the reward is earned.
  std::function<void(int)> RewardCallback;
  /// Called with the request's id when a rewarded video fails to display.
  std::function<void(int)> RewardFailedCallback;
  /// True when a rewarded video or interstitial of this manager is displayed, false when it closes.
  sdk::Event<bool> AdsShowCallback;
  /// The same, for interstitials only.
  sdk::Event<bool> AdsInterShowCallback;
  /// Raised once the service has initialised and every format is set up.
  sdk::Event<> MaxInitCallback;

  AdsManager();
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  /// Requests a rewarded video for reward `id`; `success(id)` when the reward is earned. Without a ready
  /// video an interstitial stands in and pays on close.
  void ShowRewardVideo(int id, std::function<void(int)> success);
  /// Shows an interstitial in place of a rewarded video; `success(id)` when it closes.
  void ShowInterReward(int id, std::function<void(int)> success);
  /// Shows an interstitial if capping allows (else the back-fill when none is loaded); returns at once.
  void ShowInter();
  /// Shows an interstitial ignoring capping; starts no capping period.
  void ShowInterNoCapping();
  /// Shows an interstitial with the placement "AppOpenAds"; no capping. `isStart` is not used.
  void ShowInterOpenAds(bool isStart);
  /// A rewarded video is ready.
  bool IsVideoAvailable() const;
  /// An interstitial is ready.
  bool IsInterAvailable() const;
  /// Shows the banner.
  void ShowBanner();
  /// Hides the banner (it is never destroyed).
  void DestroyBanner();
  /// Shows the medium rectangle in place of the banner.
  void ShowMRect();
  /// Puts the banner back in place of the medium rectangle.
  void HideMRect();
  /// Where the banner covers the screen now, UI screen pixels (origin bottom-left); empty while it is not shown.
  engine::ui::Rect BannerArea() const;
  /// Where the medium rectangle covers the screen now, UI screen pixels; empty while it is not shown.
  engine::ui::Rect MRecArea() const;

  /// Asks the service to load a rewarded ad.
  void LoadRewardedAd();
  /// Loads a rewarded ad unless one is ready, and polls every 6 s from now on.
  void CheckLoadReward();
  /// Loads an interstitial unless one is ready, and polls every 5 s from now on.
  void CheckLoadInters();

  void AfRewardAdEligible();
  void AfInterEligible();
  void AfRewardApiCalled();
  void AfInterApiCalled();
  void AfRewardAdDisplayed();
  void AfInterDisplayed();

  /// Reward id of the current request (0 after a plain interstitial request).
  int CurrentRewardId() const { return _id; }
  /// The current interstitial stands in for a rewarded video.
  bool IsInterReward() const { return _isInterReward; }

private:
  void OnSdkInitialized();
  void InitVideoAds();
  void InitInter();
  void InitBanner();
  void InitializeMRecAds();
  void InitAdRevenue();

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const sdk::ErrorInfo& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::ErrorInfo& error,
                                        const sdk::AdInfo& info);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::AdReward& reward,
                                       const sdk::AdInfo& info);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const sdk::ErrorInfo& error);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::ErrorInfo& error,
                                            const sdk::AdInfo& info);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const sdk::AdInfo& info);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& info);

  /// After a failed load the next try is the poll's: loading again at once would retry as fast as the
  /// network fails.
  void RetryRewardLater();
  void RetryInterLater();
  void SendAttributionEvent(const char* name);
  engine::Routine Repeat(double seconds, void (AdsManager::*step)());

  int _id = 0;
  bool _isInterReward = false;
  std::vector<sdk::Connection> _connections;
};
