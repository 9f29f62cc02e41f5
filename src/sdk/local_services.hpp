#pragma once
#include "engine/engine.hpp"
#include "sdk/ad_network_config.hpp"
#include "sdk/ad_screen.hpp"
#include "sdk/app_lifecycle.hpp"
#include "sdk/local_ad_mediation.hpp"
#include "sdk/local_analytics.hpp"
#include "sdk/local_attribution.hpp"
#include "sdk/local_consent.hpp"
#include "sdk/local_mobile_ads.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// The desktop's outside services, all local: created after the engine, they run on its frame loop
/// (the input phase, in real time) and install themselves as the game's Services until destroyed.
class LocalServices {
public:
  LocalServices();
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  /// The installed local services, or nullptr.
  static LocalServices* Current();
  /// An inert set that is never attached to a frame loop: its calls are accepted and nothing ever answers.
  /// Services falls back to it while nothing is installed.
  static LocalServices& Offline();

  /// The behaviour of the ad services, read from the build settings; change it at any time.
  AdNetworkConfig& config() { return _config; }
  /// What the ads put on screen (the renderer and the automation read it).
  AdScreen& screen() { return _screen; }
  LocalAdMediation& mediation() { return _mediation; }
  LocalMobileAds& mobileAds() { return _mobileAds; }
  LocalConsent& consent() { return _consent; }
  LocalAnalytics& analytics() { return _analytics; }
  LocalAttribution& attribution() { return _attribution; }
  AppLifecycle& lifecycle() { return _lifecycle; }

  /// One frame of the services: deliver due callbacks, run the ad count-down and the view refresh.
  void Tick(double realSeconds);

private:
  /// `attached`: hooked to the running engine, writing its files; else an inert offline set.
  explicit LocalServices(bool attached);

  bool _attached;
  AdNetworkConfig _config;
  TaskQueue _tasks;
  AdScreen _screen;
  LocalAdMediation _mediation;
  LocalMobileAds _mobileAds;
  LocalConsent _consent;
  LocalAnalytics _analytics;
  LocalAttribution _attribution;
  AppLifecycle _lifecycle;
  engine::Engine* _engine = nullptr;
  engine::Engine::HookId _hook = 0;
};

}  // namespace sdk
