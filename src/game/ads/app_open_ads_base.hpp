#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/ads/open_ads_status.hpp"
#include "game/framework/singleton_game.hpp"
#include "sdk/event.hpp"
#include "sdk/mobile_ads.hpp"
#include "sdk/services.hpp"

/// What the two app-open ad components share: the held ad and its expiry, the show conditions, and the
/// subscriptions to the events of every ad they loaded until it is spent.
template <typename T>
class AppOpenAdsBase : public Toval::SingletonGame<T> {
public:
  /// Disables the component.
  bool IsOff = false;
  /// App-open ad unit id; never logged.
  std::string AdUnitId;
  /// The ad has opened.
  bool isShowingAd = false;
  /// Raised with the ad's progress (the splash listens for Close).
  sdk::Event<OpenAdsStatus> OpenAdsShowCallback;

  /// An ad is held, the service can show it and it is younger than 4 hours.
  bool IsAdAvailable() const {
    return _ad && _ad->CanShowAd() && engine::Engine::Get().clock().Now() < _expireTime;
  }
  /// Shows the held ad if every condition holds; else logs why not.
  void ShowAdIfAvailable() {
    auto b = [](bool v) { return v ? "True" : "False"; };
    engine::Log::Info(std::string(b(IsAdAvailable())) + "||" + b(isShowingAd) + "||" + (_ad ? _ad->ToString() : "") +
                      "||" + b(_isMediationShow));
    if (IsOff || !IsAdAvailable() || isShowingAd || !_ad || _isMediationShow) {
      engine::Log::Error("App open ad is not ready yet.");
      return;
    }
    engine::Log::Info("Showing app open ad.");
    _ad->Show();
  }
  /// The held ad, or nullptr.
  const sdk::FullScreenAd* HeldAd() const { return _ad.get(); }
  bool WantsUpdate() const override { return false; }

protected:
  static constexpr std::int64_t kExpirySeconds = 4 * 3600;

  /// Requests an app-open ad for AdUnitId; logs "<prefix>Failed: " or "<prefix>Success: " with the answer,
  /// holds the ad and then calls `onHeld` (no retry on failure).
  void RequestAd(const std::string& logPrefix, std::function<void(T&)> onHeld) {
    auto self = this->template GetHandle<T>();
    sdk::Services::GetMobileAds().LoadAppOpenAd(
        AdUnitId, sdk::AdRequest{},
        [self, logPrefix, onHeld](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError> error) {
          T* me = self.Get();
          if (!me || me->IsDestroyed()) return;
          if (error || !ad) {
            engine::Log::Info(logPrefix + "Failed: " + (error ? error->ToString() : "no ad"));
            return;
          }
          engine::Log::Info(logPrefix + "Success: " + ad->GetResponseInfo().ToString());
          me->HoldAd(ad);
          if (onHeld) onHeld(*me);
        });
  }
  /// Keeps a freshly loaded ad (destroying a held one that is not on screen) and listens to its events.
  void HoldAd(std::shared_ptr<sdk::FullScreenAd> ad) {
    _spent.clear();
    if (_ad && _ad != ad && !IsOpened(_ad.get())) SpendAd(_ad.get());
    const engine::DateTime now = engine::Engine::Get().clock().Now();
    _expireTime = engine::DateTime::FromSeconds(now.ToSeconds() + kExpirySeconds);
    _ad = ad;
    Registration r{ad, {}, false};
    sdk::FullScreenAd* raw = ad.get();
    r.Connections.push_back(ad->OnAdFullScreenContentOpened.Subscribe([this, raw] {
      MarkOpened(raw);
      OnAdOpened();
    }));
    r.Connections.push_back(ad->OnAdFullScreenContentClosed.Subscribe([this, raw] {
      SpendAd(raw);
      OnAdClosed();
    }));
    r.Connections.push_back(ad->OnAdFullScreenContentFailed.Subscribe([this, raw](const sdk::AdError& error) {
      SpendAd(raw);
      OnAdFailed(error);
    }));
    r.Connections.push_back(ad->OnAdPaid.Subscribe([](const sdk::AdValue& value) {
      engine::Log::Info("App open ad paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode + ".");
    }));
    r.Connections.push_back(
        ad->OnAdImpressionRecorded.Subscribe([] { engine::Log::Info("App open ad recorded an impression."); }));
    r.Connections.push_back(ad->OnAdClicked.Subscribe([this] {
      engine::Log::Info("App open ad was clicked.");
      OnAdClicked();
    }));
    _registered.push_back(std::move(r));
  }
  /// Drops every ad and its subscriptions (the component goes away).
  void ReleaseAds() {
    for (auto& r : _registered) r.Ad->Destroy();
    _registered.clear();
    _spent.clear();
    _ad.reset();
  }

  virtual void OnAdOpened() = 0;
  virtual void OnAdClosed() = 0;
  virtual void OnAdFailed(const sdk::AdError& error) = 0;
  virtual void OnAdClicked() {}

  std::shared_ptr<sdk::FullScreenAd> _ad;
  bool _isMediationShow = false;
  engine::DateTime _expireTime;

private:
  struct Registration {
    std::shared_ptr<sdk::FullScreenAd> Ad;
    std::vector<sdk::Connection> Connections;
    bool Opened;
  };
  bool IsOpened(const sdk::FullScreenAd* ad) const {
    return std::any_of(_registered.begin(), _registered.end(), [&](auto& r) { return r.Ad.get() == ad && r.Opened; });
  }
  void MarkOpened(const sdk::FullScreenAd* ad) {
    for (auto& r : _registered)
      if (r.Ad.get() == ad) r.Opened = true;
  }
  /// The ad that closed or failed is destroyed and forgotten; a newer ad held meanwhile stays.
  void SpendAd(sdk::FullScreenAd* ad) {
    ad->Destroy();
    if (_ad.get() == ad) _ad.reset();
    // This may run inside one of the ad's own events: its subscriptions end now, the object itself lives
    // until the next load.
    for (auto& r : _registered)
      if (r.Ad.get() == ad) _spent.push_back(r.Ad);
    std::erase_if(_registered, [&](auto& r) { return r.Ad.get() == ad; });
  }

  std::vector<Registration> _registered;
  std::vector<std::shared_ptr<sdk::FullScreenAd>> _spent;
};
