#include "game/ads/ads_manager.hpp"

#include <charconv>
#include <exception>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/ads/ads_back_fill_admob.hpp"
#include "game/ads/ads_capping.hpp"
#include "game/online/analytics_send.hpp"
#include "game/online/game_analytic.hpp"
#include "sdk/services.hpp"

namespace {
constexpr double kRewardPollSeconds = 6;
constexpr double kInterPollSeconds = 5;
// The watchdog runs beside the 5-second poll under its own coroutine name, so restarting that poll
// does not reset it.
constexpr double kInterWatchdogSeconds = 8;

/// The revenue as C# prints a double by default: the shortest text that reads back the same value.
std::string RevenueText(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // The fallback has six fixed decimals, so 0.0000004 would become 0.000000, whereas to_chars
  // keeps the value.
  return ec == std::errc{} ? std::string(text, end) : std::to_string(value);
}

sdk::AdMediation& Mediation() { return sdk::Services::GetMediation(); }

// A frame as the service reports it (window pixels, top-left origin) in the interface's screen space.
engine::ui::Rect ScreenArea(const sdk::ViewFrame& f) {
  if (f.Empty()) return {};
  // Flips the vertical axis: on a screen 1920 high, a frame at Y 1770 with height 150 gets the
  // bottom edge 1920 - 1770 - 150 = 0.
  return {f.X, engine::Engine::Get().input().ScreenSize.y - f.Y - f.Height, f.Width, f.Height};
}
}  // namespace

AdsManager::AdsManager()
    : IsOff(engine::BuildSettings::Bool("ads.IsOff", false)),
      AdRewardId(engine::BuildSettings::String("ads.AdRewardId")),
      AdInterId(engine::BuildSettings::String("ads.AdInterId")),
      AdBannerId(engine::BuildSettings::String("ads.AdBannerId")),
      AdMRecId(engine::BuildSettings::String("ads.AdMRecId")),
      SdkKey(engine::BuildSettings::String("ads.SdkKey")) {}

void AdsManager::OnEnable() {
  if (IsOff) return;
  // Must be the first entry in _connections, because OnSdkInitialized keeps entry 0 and erases the
  // rest. Subscribing before InitializeSdk also ensures that an immediate answer is heard.
  _connections.push_back(Mediation().OnSdkInitialized.Subscribe([this] { OnSdkInitialized(); }));
  Mediation().SetSdkKey(SdkKey);
  Mediation().InitializeSdk();
}

void AdsManager::OnDisable() {
  // The service outlives the scene: none of its callbacks may reach a disabled manager.
  _connections.clear();
}

void AdsManager::OnSdkInitialized() {
  // A repeated initialisation answer (the manager enabled again) sets the formats up once more, without
  // doubling the handlers.
  _connections.erase(_connections.begin() + 1, _connections.end());
  // The order matters: InitBanner creates the banner that ShowBanner then shows, and
  // MaxInitCallback comes last so that its listeners find every format set up.
  InitVideoAds();
  InitInter();
  InitBanner();
  ShowBanner();
  InitializeMRecAds();
  InitAdRevenue();
  MaxInitCallback.Invoke();
}

void AdsManager::InitVideoAds() {
  // All handlers are attached before the first load at the end, so even an immediate answer
  // reaches them.
  auto& e = Mediation().Rewarded;
  _connections.push_back(e.OnAdLoaded.Subscribe([this](auto& id, auto& info) { OnRewardedAdLoadedEvent(id, info); }));
  _connections.push_back(
      e.OnAdLoadFailed.Subscribe([this](auto& id, auto& error) { OnRewardedAdLoadFailedEvent(id, error); }));
  _connections.push_back(
      e.OnAdDisplayed.Subscribe([this](auto& id, auto& info) { OnRewardedAdDisplayedEvent(id, info); }));
  _connections.push_back(e.OnAdHidden.Subscribe([this](auto& id, auto& info) { OnRewardedAdHiddenEvent(id, info); }));
  _connections.push_back(e.OnAdDisplayFailed.Subscribe(
      [this](auto& id, auto& error, auto& info) { OnRewardedAdFailedToDisplayEvent(id, error, info); }));
  _connections.push_back(e.OnAdReceivedReward.Subscribe(
      [this](auto& id, auto& reward, auto& info) { OnRewardedAdReceivedRewardEvent(id, reward, info); }));
  // Clicks are ignored and the revenue goes through OnAdRevenuePaidEvent (InitAdRevenue), reported once.
  LoadRewardedAd();
}

void AdsManager::InitInter() {
  auto& e = Mediation().Interstitial;
  _connections.push_back(
      e.OnAdLoaded.Subscribe([this](auto& id, auto& info) { OnInterstitialLoadedEvent(id, info); }));
  _connections.push_back(
      e.OnAdLoadFailed.Subscribe([this](auto& id, auto& error) { OnInterstitialLoadFailedEvent(id, error); }));
  _connections.push_back(
      e.OnAdDisplayed.Subscribe([this](auto& id, auto& info) { OnInterstitialDisplayedEvent(id, info); }));
  _connections.push_back(
      e.OnAdHidden.Subscribe([this](auto& id, auto& info) { OnInterstitialHiddenEvent(id, info); }));
  _connections.push_back(e.OnAdDisplayFailed.Subscribe(
      [this](auto& id, auto& error, auto& info) { OnInterstitialAdFailedToDisplayEvent(id, error, info); }));
  // Requests the first interstitial and starts the 5-second poll, but does neither if one is
  // already ready. The watchdog below starts in both cases, so a later shortage is still noticed.
  CheckLoadInters();
  RestartCoroutine("InterWatchdog", Repeat(kInterWatchdogSeconds, &AdsManager::CheckLoadInters));
}

void AdsManager::InitBanner() {
  auto& e = Mediation().Banner;
  _connections.push_back(e.OnAdLoaded.Subscribe([this](auto& id, auto& info) { OnBannerAdLoadedEvent(id, info); }));
  _connections.push_back(
      e.OnAdClicked.Subscribe([this](auto& id, auto& info) { OnBannerAdClickedEvent(id, info); }));
  Mediation().CreateBanner(AdBannerId, sdk::AdViewPosition::BottomCenter);
  // Zero in all four channels, alpha included, leaves the area around the banner transparent.
  Mediation().SetBannerBackgroundColor(AdBannerId, sdk::Color{0, 0, 0, 0});
}

void AdsManager::InitializeMRecAds() {
  // Every medium-rectangle event is ignored; only its revenue is reported (InitAdRevenue).
  Mediation().CreateMRec(AdMRecId, sdk::AdViewPosition::CenterLeft);
}

void AdsManager::InitAdRevenue() {
  // One handler serves all four formats, so their paid impressions are reported in the same way.
  auto report = [this](const std::string& id, const sdk::AdInfo& info) { OnAdRevenuePaidEvent(id, info); };
  auto& m = Mediation();
  _connections.push_back(m.Interstitial.OnAdRevenuePaid.Subscribe(report));
  _connections.push_back(m.Rewarded.OnAdRevenuePaid.Subscribe(report));
  _connections.push_back(m.Banner.OnAdRevenuePaid.Subscribe(report));
  _connections.push_back(m.MRec.OnAdRevenuePaid.Subscribe(report));
}

engine::Routine AdsManager::Repeat(double seconds, void (AdsManager::*step)()) {
  while (true) {
    // Waiting comes first, so with 6 seconds the step runs at 6, 12, 18 and so on. The loop has no
    // exit of its own and lasts until the coroutine is stopped or restarted.
    co_await engine::WaitSeconds{seconds};
    (this->*step)();
  }
}

// Requests.

void AdsManager::ShowRewardVideo(int id, std::function<void(int)> success) {
  if (!IsVideoAvailable()) {
    ShowInterReward(id, std::move(success));
    return;
  }
  _id = id;
  // A null success keeps the callback of an earlier request, which then receives the new id.
  if (success) RewardCallback = std::move(success);
  Mediation().ShowRewardedAd(AdRewardId);
  AfRewardAdEligible();
}

void AdsManager::ShowInterReward(int id, std::function<void(int)> success) {
  _id = id;
  // Set before the show because OnInterstitialHiddenEvent reads it to decide whether closing the
  // ad pays.
  _isInterReward = true;
  if (success) RewardCallback = std::move(success);
  if (!IsInterAvailable()) return;
  Mediation().ShowInterstitial(AdInterId);
  AfInterEligible();
}

void AdsManager::ShowInter() {
  _id = 0;
  _isInterReward = false;
  if (!AdsCapping::IsCanShowInter) return;
  if (IsInterAvailable()) {
    Mediation().ShowInterstitial(AdInterId);
    // The period counts from the show request, not from the close: with 30 seconds, a show at 0
    // refuses a request at 10 and allows one at 31. Without a capping component no period starts.
    if (AdsCapping* capping = AdsCapping::InstanceIfExists()) capping->Capping();
    AfInterEligible();
    return;
  }
  // The back-fill show starts no AdsCapping period, so the next call may show again at once.
  if (AdsBackFillAdmob* backFill = AdsBackFillAdmob::InstanceIfExists()) backFill->ShowAd();
  CheckLoadInters();
}

void AdsManager::ShowInterNoCapping() {
  _id = 0;
  _isInterReward = false;
  if (!IsInterAvailable()) return;
  Mediation().ShowInterstitial(AdInterId);
  AfInterEligible();
}

void AdsManager::ShowInterOpenAds(bool) {
  if (!IsInterAvailable()) return;
  Mediation().ShowInterstitial(AdInterId, "AppOpenAds");
  AfInterEligible();
}

bool AdsManager::IsVideoAvailable() const { return Mediation().IsRewardedAdReady(AdRewardId); }
bool AdsManager::IsInterAvailable() const { return Mediation().IsInterstitialReady(AdInterId); }

void AdsManager::ShowBanner() { Mediation().ShowBanner(AdBannerId); }
void AdsManager::DestroyBanner() { Mediation().HideBanner(AdBannerId); }

void AdsManager::ShowMRect() {
  // The banner goes first so that the two views are not both requested visible; HideMRect shows
  // the banner before hiding the rectangle.
  Mediation().HideBanner(AdBannerId);
  Mediation().ShowMRec(AdMRecId);
}

engine::ui::Rect AdsManager::BannerArea() const { return ScreenArea(Mediation().GetBannerFrame(AdBannerId)); }
engine::ui::Rect AdsManager::MRecArea() const { return ScreenArea(Mediation().GetMRecFrame(AdMRecId)); }

void AdsManager::HideMRect() {
  Mediation().ShowBanner(AdBannerId);
  Mediation().HideMRec(AdMRecId);
}

// Loading and polling.

void AdsManager::LoadRewardedAd() { Mediation().LoadRewardedAd(AdRewardId); }

void AdsManager::CheckLoadReward() {
  if (IsVideoAvailable()) return;
  // Re-arms the poll before loading, so the next check is a full 6 seconds after this request.
  // Once an ad is ready the poll keeps running, but each pass ends at the check above.
  RetryRewardLater();
  Mediation().LoadRewardedAd(AdRewardId);
}

void AdsManager::CheckLoadInters() {
  if (IsInterAvailable()) return;
  RetryInterLater();
  Mediation().LoadInterstitial(AdInterId);
}

void AdsManager::RetryRewardLater() {
  if (IsVideoAvailable()) return;
  // Restarting moves the next try: a load requested at 0 that fails at 2 is repeated at 8, not at
  // 6.
  RestartCoroutine("CheckLoadReward", Repeat(kRewardPollSeconds, &AdsManager::CheckLoadReward));
}

void AdsManager::RetryInterLater() {
  if (IsInterAvailable()) return;
  // Same scheme with 5 seconds, though the watchdog may ask sooner.
  RestartCoroutine("CheckLoadInters", Repeat(kInterPollSeconds, &AdsManager::CheckLoadInters));
}

// Service events.

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const sdk::AdInfo&) { AfRewardApiCalled(); }

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const sdk::ErrorInfo&) { RetryRewardLater(); }

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const sdk::AdInfo&) {
  GameAnalytic::RewardAds();
  AfRewardAdDisplayed();
  AdsShowCallback.Invoke(true);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const sdk::ErrorInfo&, const sdk::AdInfo&) {
  // The id is that of the latest request. No AdsShowCallback is raised here, as the true value is
  // sent on display.
  if (RewardFailedCallback) RewardFailedCallback(_id);
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const sdk::AdInfo&) {
  // The next video is requested before listeners hear of the close. Closing by itself pays
  // nothing; the reward has its own event.
  LoadRewardedAd();
  AdsShowCallback.Invoke(false);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::AdReward&, const sdk::AdInfo&) {
  GameAnalytic::WatchAds(_id);
  // Calling an empty std::function would throw std::bad_function_call, hence the check.
  if (RewardCallback) RewardCallback(_id);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const sdk::AdInfo&) { AfInterApiCalled(); }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const sdk::ErrorInfo&) { RetryInterLater(); }

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const sdk::AdInfo&) {
  GameAnalytic::InterAds();
  // If the service reports none ready while this ad is on screen, its successor starts loading now
  // instead of at the close.
  CheckLoadInters();
  AfInterDisplayed();
  AdsShowCallback.Invoke(true);
  AdsInterShowCallback.Invoke(true);
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const sdk::ErrorInfo&,
                                                      const sdk::AdInfo&) {
  CheckLoadInters();
  GameAnalytic::InterShowError();
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const sdk::AdInfo&) {
  // Interstitials have no reward event here, so closing is what pays. After ShowInterReward(7, f)
  // the close calls f(7); after ShowInter the flag is false and nobody is paid. The payment
  // precedes the callbacks below, so listeners hear of the close with the reward already given.
  if (_isInterReward) {
    if (RewardCallback) RewardCallback(_id);
    GameAnalytic::InterRewardAds();
  }
  GameAnalytic::InterAds();
  CheckLoadInters();
  AdsShowCallback.Invoke(false);
  AdsInterShowCallback.Invoke(false);
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const sdk::AdInfo&) { engine::Log::Info("Banner ad loaded"); }

void AdsManager::OnBannerAdClickedEvent(const std::string&, const sdk::AdInfo&) {
  engine::Log::Info("Banner ad clicked");
}

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& info) {
  const std::vector<sdk::Parameter> parameters{
      {"ad_platform", "AppLovin"},          {"ad_source", info.NetworkName}, {"ad_unit_name", info.AdUnitIdentifier},
      {"ad_format", info.AdFormat},         {"value", info.Revenue},         {"currency", "USD"}};
  // Both analytics events carry the same parameters, with the revenue as a number labelled USD and
  // not converted.
  AnalyticsSend::Event("ad_impression_norv", parameters);
  AnalyticsSend::Event("ad_impression", parameters);
  // Analytics has its events by now, so an exception from attribution costs just the attribution
  // report and does not escape into the service's event call.
  try {
    sdk::AdRevenueData data;
    data.MonetizationNetwork = info.NetworkName;
    data.Mediation = sdk::MediationNetwork::MediationService;
    data.EventRevenue = info.Revenue;
    data.CurrencyIso4217Code = "USD";
    // The extra parameters repeat the revenue as text, while EventRevenue carries the number.
    sdk::Services::GetAttribution().LogAdRevenue(data, {{"ad_platform", "appLovin"},
                                                        {"ad_source", info.NetworkName},
                                                        {"ad_unit_name", info.AdUnitIdentifier},
                                                        {"ad_format", info.AdFormat},
                                                        {"placement", info.Placement},
                                                        {"value", RevenueText(info.Revenue)},
                                                        {"currency", "USD"}});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppflyersError: ") + e.what());
  }
}

// Attribution events.

void AdsManager::SendAttributionEvent(const char* name) {
  // Reporting must not interrupt its callers: OnInterstitialDisplayedEvent sends its report before
  // raising AdsShowCallback, so an escaping exception would leave listeners unaware of the open
  // ad.
  try {
    sdk::Services::GetAttribution().SendEvent(name, {{"af_currency", "USD"}});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AppflyersError: ") + e.what());
  }
}

void AdsManager::AfRewardAdEligible() { SendAttributionEvent("af_rewarded_ad_eligible"); }
void AdsManager::AfInterEligible() { SendAttributionEvent("af_inters_ad_eligible"); }
void AdsManager::AfRewardApiCalled() { SendAttributionEvent("af_rewarded_api_called"); }
void AdsManager::AfInterApiCalled() { SendAttributionEvent("af_inters_api_called"); }
void AdsManager::AfRewardAdDisplayed() { SendAttributionEvent("af_rewarded_ad_displayed"); }
void AdsManager::AfInterDisplayed() { SendAttributionEvent("af_inters_displayed"); }
