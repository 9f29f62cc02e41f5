/*
 * Imitates an ad service with dice rolls and a delayed task queue. A load counts the request,
 * takes a serial number and answers after the configured latency with an ad or an error. Showing a
 * full-screen ad leads back to ShowAd, which claims the AdScreen and then raises the ad's events
 * through the queue. Those events hold the ad weakly, so an ad that the game has let go of gets no
 * further callbacks.
 */
#include "sdk/local_mobile_ads.hpp"

#include "engine/engine.hpp"
#include "sdk/ad_dice.hpp"
#include "sdk/house_ads.hpp"

namespace sdk {
namespace {
constexpr int kErrorNoFill = 3;
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorShow = 4;
}  // namespace

std::string AdError::ToString() const { return "Code " + std::to_string(Code) + ": " + Message; }

std::string ResponseInfo::ToString() const { return "Response ID: " + ResponseId + ", Adapter: " + AdapterName; }

// Must be owned by a shared_ptr, because ShowAd calls shared_from_this to get the handle its
// events use.
class LocalMobileAds::LocalFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
public:
  LocalFullScreenAd(LocalMobileAds& owner, AdFormat format, int serial)
      : Format(format), Serial(serial), _owner(owner), _alive(owner._alive) {}
  bool CanShowAd() const override { return !Shown && !Destroyed; }
  void Show() override {
    // The token expires together with the service, after which _owner dangles. Show then does
    // nothing and raises no event, not even a failure.
    if (_alive.expired()) return;
    _owner.ShowAd(*this);
  }
  // Only blocks later shows. An ad already on screen is not taken down, and its closed event can
  // still arrive while the ad is held.
  void Destroy() override { Destroyed = true; }
  ResponseInfo GetResponseInfo() const override { return {"local-" + std::to_string(Serial), "LocalAdapter"}; }
  std::string ToString() const override {
    return std::string(Format == AdFormat::AppOpen ? "AppOpenAd" : "InterstitialAd") + "#" + std::to_string(Serial);
  }

  const AdFormat Format;
  const int Serial;
  bool Shown = false;
  bool Destroyed = false;

private:
  LocalMobileAds& _owner;
  std::weak_ptr<int> _alive;
};

class LocalMobileAds::LocalNativeAd : public NativeAd {
public:
  LocalNativeAd(const HouseAd& content, int serial) : _content(content), _serial(serial) {}
  std::string GetIconTexture() const override { return _content.Icon; }
  std::string GetHeadlineText() const override { return _content.Headline; }
  std::string GetBodyText() const override { return _content.Body; }
  // Nothing is kept of the object; the result only tells whether one was given. The same goes for
  // the two methods below.
  bool RegisterIconImageGameObject(engine::GameObject* object) override { return object != nullptr; }
  bool RegisterHeadlineTextGameObject(engine::GameObject* object) override { return object != nullptr; }
  bool RegisterBodyTextGameObject(engine::GameObject* object) override { return object != nullptr; }
  std::string ToString() const override { return "NativeAd#" + std::to_string(_serial) + " \"" + _content.Headline + "\""; }

private:
  // A copy, so the texts do not depend on how long the house ad passed in lives.
  HouseAd _content;
  int _serial;
};

LocalMobileAds::LocalMobileAds(TaskQueue& tasks, AdScreen& screen, const AdNetworkConfig& config)
    : _tasks(tasks), _screen(screen), _config(config) {}

void LocalMobileAds::Initialize(std::function<void()> onComplete) {
  _tasks.Post([this, onComplete = std::move(onComplete)] {
    // Set just before the callback, so onComplete already finds IsInitialized true. Loads do not
    // look at this flag.
    _initialized = true;
    if (onComplete) onComplete();
  });
}

void LocalMobileAds::RunOnMainThread(std::function<void()> fn) { _tasks.Post(std::move(fn)); }

// The enum value is the array index, so it must stay below the six entries of _loads.
int LocalMobileAds::LoadRequests(AdFormat format) const { return _loads[static_cast<int>(format)]; }

void LocalMobileAds::LoadFullScreen(AdFormat format, const std::string& adUnitId, FullScreenLoaded onLoaded) {
  // Counted when requested, so loads that end in an error are included. The serial is used up as
  // well: if the first load gets no fill and the second succeeds, the ad is number 2. Native ads
  // draw from the same sequence.
  ++_loads[static_cast<int>(format)];
  const int serial = ++_serial;
  _tasks.Post(
      [this, format, adUnitId, serial, onLoaded = std::move(onLoaded)] {
        // Without a callback there is nobody to hand an ad to, so no dice are rolled either.
        if (!onLoaded) return;
        // Tested before the roll, so a missing id gives this error whatever the fill rate is.
        if (adUnitId.empty()) return onLoaded(nullptr, AdError{kErrorInvalidRequest, "The ad unit id is missing."});
        // The fill rate is looked up when the task runs, so a change made during the wait counts,
        // whereas the latency was fixed at the request.
        if (!RollChance(_config.FillFor(AdNetworkConfig::FillKey(format, true)))) return onLoaded(nullptr, AdError{kErrorNoFill, "No fill."});
        onLoaded(std::make_shared<LocalFullScreenAd>(*this, format, serial), std::nullopt);
      },
      _config.Latency);
}

void LocalMobileAds::LoadAppOpenAd(const std::string& id, const AdRequest&, FullScreenLoaded onLoaded) {
  LoadFullScreen(AdFormat::AppOpen, id, std::move(onLoaded));
}

void LocalMobileAds::LoadInterstitialAd(const std::string& id, const AdRequest&, FullScreenLoaded onLoaded) {
  LoadFullScreen(AdFormat::Interstitial, id, std::move(onLoaded));
}

void LocalMobileAds::LoadNativeAd(const std::string& id, const AdRequest&, NativeLoaded onLoaded) {
  ++_loads[static_cast<int>(AdFormat::Native)];
  const int serial = ++_serial;
  _tasks.Post(
      [this, id, serial, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (id.empty()) return onLoaded(nullptr, AdError{kErrorInvalidRequest, "The ad unit id is missing."});
        if (!RollChance(_config.FillFor("native"))) return onLoaded(nullptr, AdError{kErrorNoFill, "No fill."});
        onLoaded(std::make_shared<LocalNativeAd>(PickHouseAd(), serial), std::nullopt);
      },
      _config.Latency);
}

void LocalMobileAds::ShowAd(LocalFullScreenAd& ad) {
  std::weak_ptr<LocalFullScreenAd> weak = ad.shared_from_this();
  // Captures by value because the screen's listener keeps a copy after ShowAd has returned.
  auto post = [this, weak](std::function<void(LocalFullScreenAd&)> raise) {
    _tasks.Post([weak, raise = std::move(raise)] {
      // The lock keeps the ad alive during the call, even if a handler drops the game's last
      // reference to it.
      if (auto a = weak.lock()) raise(*a);
    });
  };
  // May capture by reference, since it is used only while ShowAd is running.
  auto fail = [&](const char* message) {
    post([message](LocalFullScreenAd& a) { a.OnAdFullScreenContentFailed.Invoke(AdError{kErrorShow, message}); });
  };
  if (!ad.CanShowAd()) return fail("The ad has already been shown or destroyed.");
  if (RollChance(_config.DisplayFail)) {
    // A rolled failure uses the ad up, so the game has to load another. A busy screen, further
    // down, leaves Shown false and the same ad can be tried again.
    ad.Shown = true;
    return fail("The ad failed to show.");
  }
  const HouseAd& house = PickHouseAd();
  FullScreenOverlay overlay;
  overlay.Format = ad.Format;
  overlay.Headline = house.Headline;
  overlay.Body = house.Body;
  overlay.Duration = ad.Format == AdFormat::AppOpen ? _config.AppOpenSeconds : _config.InterstitialSeconds;
  overlay.CloseAfter = ad.Format == AdFormat::AppOpen ? 0 : _config.InterstitialCloseAfter;
  AdScreen::Listener listener;
  listener.OnClosed = [post] { post([](LocalFullScreenAd& a) { a.OnAdFullScreenContentClosed.Invoke(); }); };
  if (!_screen.Show(std::move(overlay), std::move(listener))) return fail("Another full-screen ad is on screen.");
  ad.Shown = true;
  // Rolled once, after the screen has accepted the ad, so refused shows earn nothing.
  const double value = RollRevenue(ad.Format);
  // A single task raises all three events, which fixes their order and lets no other queued task
  // run between them.
  post([value](LocalFullScreenAd& a) {
    a.OnAdFullScreenContentOpened.Invoke();
    a.OnAdImpressionRecorded.Invoke();
    // A value of 0.25 becomes 250000 micros; a remaining fraction of a micro is cut off, not
    // rounded.
    a.OnAdPaid.Invoke(AdValue{static_cast<std::int64_t>(value * 1e6), "USD"});
  });
}

}  // namespace sdk
