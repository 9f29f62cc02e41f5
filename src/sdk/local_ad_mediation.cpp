/*
 * Simulates an ad service on top of a task queue and a shared ad screen. Full-screen ads are units
 * keyed by format and ad unit id, moving from Idle through Loading, Ready and Showing back to
 * Idle; the banner and the MRec are two fixed views that reload and refresh themselves. Events are
 * raised from posted tasks, not directly inside the public calls. Those tasks capture this object
 * or its event members, so it must outlive them. Loads succeed only once the task posted by
 * InitializeSdk has run, and views refresh only while Tick is called.
 */
#include "sdk/local_ad_mediation.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "sdk/ad_dice.hpp"
#include "sdk/house_ads.hpp"

namespace sdk {
namespace {
constexpr int kErrorNoFill = 204;
constexpr int kErrorNotInitialised = -1;
constexpr int kErrorNotReady = -24;
constexpr int kErrorDisplay = -23;
}  // namespace

// Checks the shape only; an empty key already fails on its length.
bool IsValidSdkKey(const std::string& key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

// Ties each view to its overlay on the screen and to its event set. The view methods use both
// pointers without a null check, so they must be set here.
LocalAdMediation::LocalAdMediation(TaskQueue& tasks, AdScreen& screen, const AdNetworkConfig& config)
    : _tasks(tasks), _screen(screen), _config(config) {
  _banner.Format = AdFormat::Banner;
  _banner.Overlay = &_screen.Banner;
  _banner.Events = &Banner;
  _mrec.Format = AdFormat::MRec;
  _mrec.Overlay = &_screen.MRec;
  _mrec.Events = &MRec;
}

void LocalAdMediation::SetSdkKey(const std::string& key) { _key = key; }

void LocalAdMediation::InitializeSdk() {
  if (!IsValidSdkKey(_key)) {
    // Only the length is told: the key itself stays out of every log.
    engine::Log::Error("ad mediation: the service key is missing or malformed (" + std::to_string(_key.size()) +
                       " characters; 86 letters, digits, '-' or '_' expected); ads stay off");
    return;
  }
  // A second call while the task is pending posts nothing. IsInitialized stays false until that
  // task runs.
  if (_initializing) return;
  _initializing = true;
  _tasks.Post([this] {
    _initializing = false;
    _initialized = true;
    OnSdkInitialized.Invoke();
  });
}

AdInfo LocalAdMediation::MakeInfo(AdFormat format, const std::string& adUnitId) const {
  AdInfo info;
  info.NetworkName = kNetworkName;
  info.AdUnitIdentifier = adUnitId;
  info.AdFormat = MediationFormatLabel(format);
  return info;
}

int LocalAdMediation::LoadRequests(AdFormat format) const {
  auto it = _loadRequests.find(format);
  return it == _loadRequests.end() ? 0 : it->second;
}

void LocalAdMediation::Load(AdFormat format, const std::string& adUnitId, FullScreenAdEvents& events) {
  // Counted before any check, so loads that are refused or ignored count as well.
  ++_loadRequests[format];
  if (!_initialized) {
    _tasks.Post([&events, adUnitId] {
      events.OnAdLoadFailed.Invoke(adUnitId, ErrorInfo{kErrorNotInitialised, "the ad service is not initialised"});
    });
    return;
  }
  Unit& unit = _units[{format, adUnitId}];
  // A unit that is loading, loaded or on screen ignores further loads, as the service does.
  if (unit.State != Status::Idle) return;
  // Set before posting, so another load of the same unit is ignored while this one waits out the
  // latency.
  unit.State = Status::Loading;
  _tasks.Post(
      [this, format, adUnitId, &events] {
        Unit& u = _units[{format, adUnitId}];
        if (u.State != Status::Loading) return;
        // An empty id never fills, whatever the configured rate.
        if (adUnitId.empty() || !RollChance(_config.FillFor(AdNetworkConfig::FillKey(format, false)))) {
          // The state changes before the event is raised, so a handler may call Load again at
          // once; likewise Ready is set below before OnAdLoaded, so a handler may show the ad.
          u.State = Status::Idle;
          events.OnAdLoadFailed.Invoke(adUnitId, ErrorInfo{kErrorNoFill, "No Fill"});
          return;
        }
        u.State = Status::Ready;
        u.Info = MakeInfo(format, adUnitId);
        events.OnAdLoaded.Invoke(adUnitId, u.Info);
      },
      _config.Latency);
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
  // Looks up with find, so merely asking about an unknown unit doesn't create one.
  auto it = _units.find({format, adUnitId});
  return _initialized && it != _units.end() && it->second.State == Status::Ready;
}

void LocalAdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                            FullScreenAdEvents& events) {
  // Refusals are reported as a posted event too. The task keeps the message as a bare pointer, so
  // it must be a string literal or otherwise outlive the task.
  auto fail = [this, &events, adUnitId](int code, const char* message, AdInfo info) {
    _tasks.Post([&events, adUnitId, code, message, info] {
      events.OnAdDisplayFailed.Invoke(adUnitId, ErrorInfo{code, message}, info);
    });
  };
  if (!IsReady(format, adUnitId)) return fail(kErrorNotReady, "no ad is ready for this ad unit", MakeInfo(format, adUnitId));
  Unit& unit = _units[{format, adUnitId}];
  unit.Info.Placement = placement;
  if (RollChance(_config.DisplayFail)) {
    unit.State = Status::Idle;  // a failed ad is spent
    return fail(kErrorDisplay, "the ad failed to display", unit.Info);
  }
  const HouseAd& house = PickHouseAd();
  FullScreenOverlay overlay;
  overlay.Format = format;
  overlay.Placement = placement;
  overlay.Headline = house.Headline;
  overlay.Body = house.Body;
  overlay.Duration = format == AdFormat::Rewarded ? _config.RewardedSeconds : _config.InterstitialSeconds;
  overlay.CloseAfter = format == AdFormat::Rewarded ? 0 : _config.InterstitialCloseAfter;
  AdScreen::Listener listener;
  if (format == AdFormat::Rewarded) {
    // Reads the unit's info when the ad has been watched, not when the listener is built: the
    // revenue is written into it only after the screen has accepted the ad.
    listener.OnWatched = [this, adUnitId] {
      const AdInfo info = _units[{AdFormat::Rewarded, adUnitId}].Info;
      _tasks.Post([this, adUnitId, info] { Rewarded.OnAdReceivedReward.Invoke(adUnitId, AdReward{}, info); });
    };
  }
  // The unit is Idle again before OnAdHidden is posted, so a handler can load the next ad straight
  // away.
  listener.OnClosed = [this, format, adUnitId, &events] {
    Unit& u = _units[{format, adUnitId}];
    const AdInfo info = u.Info;
    u.State = Status::Idle;
    _tasks.Post([&events, adUnitId, info] { events.OnAdHidden.Invoke(adUnitId, info); });
  };
  // Here the unit stays Ready, unlike after a failed display roll, so the same ad can be shown
  // once the screen is free.
  if (!_screen.Show(std::move(overlay), std::move(listener)))
    return fail(kErrorDisplay, "another full-screen ad is on screen", unit.Info);
  unit.State = Status::Showing;
  // Rolled once per showing and only after the screen took the ad, so a refused show earns
  // nothing.
  unit.Info.Revenue = RollRevenue(format);
  const AdInfo info = unit.Info;
  // One task raises both events, which keeps the display ahead of its revenue, with the same info
  // in each.
  _tasks.Post([&events, adUnitId, info] {
    events.OnAdDisplayed.Invoke(adUnitId, info);
    events.OnAdRevenuePaid.Invoke(adUnitId, info);
  });
}

void LocalAdMediation::LoadRewardedAd(const std::string& id) { Load(AdFormat::Rewarded, id, Rewarded); }
bool LocalAdMediation::IsRewardedAdReady(const std::string& id) const { return IsReady(AdFormat::Rewarded, id); }
void LocalAdMediation::ShowRewardedAd(const std::string& id, const std::string& placement) {
  Show(AdFormat::Rewarded, id, placement, Rewarded);
}

void LocalAdMediation::LoadInterstitial(const std::string& id) { Load(AdFormat::Interstitial, id, Interstitial); }
bool LocalAdMediation::IsInterstitialReady(const std::string& id) const { return IsReady(AdFormat::Interstitial, id); }
void LocalAdMediation::ShowInterstitial(const std::string& id, const std::string& placement) {
  Show(AdFormat::Interstitial, id, placement, Interstitial);
}

// Creating a view again replaces the old one: the overlay goes back to its defaults, losing its
// visibility and background colour, so those calls belong after this one.
void LocalAdMediation::CreateView(View& view, const std::string& adUnitId, AdViewPosition position) {
  view.Id = adUnitId;
  ++view.Generation;  // a load of an earlier view is ignored when it answers
  *view.Overlay = AdViewOverlay{};
  view.Overlay->Created = true;
  view.Overlay->Position = position;
  LoadView(view);
}

void LocalAdMediation::LoadView(View& view) {
  ++_loadRequests[view.Format];
  // The number ties the answer to the view that asked. If a load starts at generation 1 and
  // CreateView then raises it to 2, the answer finds 2 instead of 1 and is dropped.
  const int generation = view.Generation;
  _tasks.Post(
      [this, &view, generation] {
        if (view.Generation != generation) return;
        // A view created before initialisation also fails with "No Fill", and the retry below
        // picks it up once the service is ready.
        if (!_initialized || view.Id.empty() || !RollChance(_config.FillFor(AdNetworkConfig::FillKey(view.Format, false)))) {
          view.Events->OnAdLoadFailed.Invoke(view.Id, ErrorInfo{kErrorNoFill, "No Fill"});
          // Views retry on their own, at the refresh interval.
          _tasks.Post([this, &view, generation] {
            // The failure handler may have created a new view in the meantime; the old retry then
            // stops here instead of running a second chain of loads.
            if (view.Generation == generation && !view.Overlay->Loaded) LoadView(view);
          }, _config.BannerRefreshSeconds);
          return;
        }
        view.Info = MakeInfo(view.Format, view.Id);
        view.Overlay->Loaded = true;
        view.Overlay->Headline = PickHouseAd().Headline;
        view.Events->OnAdLoaded.Invoke(view.Id, view.Info);
        // A view that is already on screen earns its first impression here; a hidden one earns it
        // in SetViewVisible.
        if (view.Overlay->OnScreen()) Impression(view);
      },
      _config.Latency);
}

// Restarts the refresh timer and posts the revenue in a copy of the info. The task holds its own
// id and info, so recreating the view before it runs doesn't alter the event.
void LocalAdMediation::Impression(View& view) {
  view.SinceImpression = 0;
  AdInfo info = view.Info;
  info.Revenue = RollRevenue(view.Format);
  const std::string id = view.Id;
  AdViewEvents* events = view.Events;
  _tasks.Post([events, id, info] { events->OnAdRevenuePaid.Invoke(id, info); });
}

void LocalAdMediation::SetViewVisible(View& view, const std::string& adUnitId, bool visible) {
  // A call for another ad unit, or before the view is created, is ignored.
  if (adUnitId != view.Id || !view.Overlay->Created) return;
  const bool wasOnScreen = view.Overlay->OnScreen();
  view.Overlay->Visible = visible;
  // Only the change from off screen to on screen counts; showing a visible view again pays
  // nothing.
  if (!wasOnScreen && view.Overlay->OnScreen()) Impression(view);
}

void LocalAdMediation::Tick(double realSeconds) {
  for (View* view : {&_banner, &_mrec}) {
    if (!view->Overlay->OnScreen()) continue;
    view->SinceImpression += realSeconds;
    // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1, yet should reach an interval of 1. The timer restarts at zero, so one
    // long frame gives at most one refresh.
    if (view->SinceImpression + 1e-9 >= _config.BannerRefreshSeconds) {
      view->Overlay->Headline = PickHouseAd().Headline;
      Impression(*view);
    }
  }
}

void LocalAdMediation::CreateBanner(const std::string& id, AdViewPosition position) { CreateView(_banner, id, position); }
void LocalAdMediation::SetBannerBackgroundColor(const std::string& id, const Color& color) {
  if (id == _banner.Id) _screen.Banner.Background = color;
}
void LocalAdMediation::ShowBanner(const std::string& id) { SetViewVisible(_banner, id, true); }
void LocalAdMediation::HideBanner(const std::string& id) { SetViewVisible(_banner, id, false); }

ViewFrame LocalAdMediation::FrameOf(const View& view, const std::string& adUnitId) const {
  // An id that doesn't match, a view that is off screen or a missing engine gives a default frame,
  // since there is no window to place the view in.
  if (adUnitId != view.Id || !view.Overlay->OnScreen() || !engine::Engine::Exists()) return {};
  const engine::Vec2 window = engine::Engine::Get().input().ScreenSize;
  return AdViewFrameIn(view.Format, view.Overlay->Position, window.x, window.y);
}

ViewFrame LocalAdMediation::GetBannerFrame(const std::string& id) const { return FrameOf(_banner, id); }
ViewFrame LocalAdMediation::GetMRecFrame(const std::string& id) const { return FrameOf(_mrec, id); }

void LocalAdMediation::CreateMRec(const std::string& id, AdViewPosition position) { CreateView(_mrec, id, position); }
void LocalAdMediation::ShowMRec(const std::string& id) { SetViewVisible(_mrec, id, true); }
void LocalAdMediation::HideMRec(const std::string& id) { SetViewVisible(_mrec, id, false); }

}  // namespace sdk
