#pragma once
#include <map>
#include <string>
#include <utility>

#include "sdk/ad_mediation.hpp"
#include "sdk/ad_network_config.hpp"
#include "sdk/ad_screen.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// Whether a text has the shape of a mediation service key: 86 letters, digits, hyphens or underscores.
bool IsValidSdkKey(const std::string& key);

/// The local stand-in of the ad-mediation service: ads are "loaded" after the configured latency with the
/// configured fill rate, shown on the AdScreen, and paid with a made-up revenue.
class LocalAdMediation : public AdMediation {
public:
  LocalAdMediation(TaskQueue& tasks, AdScreen& screen, const AdNetworkConfig& config);

  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }

  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") override;

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") override;

  void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  ViewFrame GetBannerFrame(const std::string& adUnitId) const override;

  void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;
  ViewFrame GetMRecFrame(const std::string& adUnitId) const override;

  /// Advances the refresh of the on-screen views (once a frame, real seconds).
  void Tick(double realSeconds);
  /// How many loads of a format were requested (polling tests read it).
  int LoadRequests(AdFormat format) const;

  /// The network name the local ads report.
  static constexpr const char* kNetworkName = "Local Exchange";

private:
  enum class Status { Idle, Loading, Ready, Showing };
  struct Unit {
    Status State = Status::Idle;
    AdInfo Info;
  };
  struct View {
    std::string Id;
    AdFormat Format = AdFormat::Banner;
    AdViewOverlay* Overlay = nullptr;
    AdViewEvents* Events = nullptr;
    int Generation = 0;
    double SinceImpression = 0;
    AdInfo Info;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  void Load(AdFormat format, const std::string& adUnitId, FullScreenAdEvents& events);
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement, FullScreenAdEvents& events);
  void CreateView(View& view, const std::string& adUnitId, AdViewPosition position);
  void LoadView(View& view);
  void SetViewVisible(View& view, const std::string& adUnitId, bool visible);
  void Impression(View& view);
  ViewFrame FrameOf(const View& view, const std::string& adUnitId) const;
  AdInfo MakeInfo(AdFormat format, const std::string& adUnitId) const;

  TaskQueue& _tasks;
  AdScreen& _screen;
  const AdNetworkConfig& _config;
  std::string _key;
  bool _initialized = false;
  bool _initializing = false;
  std::map<UnitKey, Unit> _units;
  std::map<AdFormat, int> _loadRequests;
  View _banner;
  View _mrec;
};

}  // namespace sdk
