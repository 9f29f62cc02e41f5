#pragma once
#include <memory>
#include <string>

#include "sdk/ad_network_config.hpp"
#include "sdk/ad_screen.hpp"
#include "sdk/mobile_ads.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// The local stand-in of the second ad service: app-open ads, interstitials and native ads loaded with the
/// configured latency and fill rate, full-screen ones shown on the AdScreen.
class LocalMobileAds : public MobileAds {
public:
  LocalMobileAds(TaskQueue& tasks, AdScreen& screen, const AdNetworkConfig& config);

  void Initialize(std::function<void()> onComplete) override;
  bool IsInitialized() const override { return _initialized; }
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, FullScreenLoaded onLoaded) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request, FullScreenLoaded onLoaded) override;
  void LoadNativeAd(const std::string& adUnitId, const AdRequest& request, NativeLoaded onLoaded) override;
  void RunOnMainThread(std::function<void()> fn) override;

  /// How many loads of a format were requested.
  int LoadRequests(AdFormat format) const;

private:
  class LocalFullScreenAd;
  class LocalNativeAd;
  void LoadFullScreen(AdFormat format, const std::string& adUnitId, FullScreenLoaded onLoaded);
  void ShowAd(LocalFullScreenAd& ad);

  TaskQueue& _tasks;
  AdScreen& _screen;
  const AdNetworkConfig& _config;
  bool _initialized = false;
  int _serial = 0;
  int _loads[6] = {};
  // Ads held by the game may outlive this service; they test the token before reaching it.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace sdk
