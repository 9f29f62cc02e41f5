#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/ads/ads_app_open_ads.hpp"
#include "game/ads/ads_back_fill_admob.hpp"
#include "game/ads/ads_capping.hpp"
#include "game/ads/ads_host.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ump_admob.hpp"
#include "game/online/analytics_context.hpp"
#include "game/online/firebase_execute.hpp"
#include "sdk/local_services.hpp"
#include "support/temp_data_dir.hpp"

/// A scene with the local services and fresh build settings whose ids and keys are drawn anew for each test.
struct AdsGameTest : ::testing::Test {
  TempDataDir dir;
  engine::Engine engine;
  std::unique_ptr<sdk::LocalServices> services;
  InMemoryAdsHost host;
  InMemoryAnalyticsContext context;
  std::vector<std::string> secrets;  // every key and id of the build settings

  void SetUp() override {
    engine.random().Seed(11);
    engine::Json ads = {{"fill", 1.0}, {"latency", 0.5}, {"display_fail", 0.0}, {"consent_required", false},
                        {"CappingTime", 30}, {"AppOpenCapping", 30}, {"BackFillCapping", 30}, {"SplashSession", 1}};
    const char* ids[] = {"AdRewardId", "AdInterId", "AdBannerId", "AdMRecId", "AppOpenSplashId",
                         "AppOpenId",  "BackFillId", "NativeId"};
    ads["SdkKey"] = Secret(86, kKeyAlphabet);
    for (const char* id : ids) ads[id] = Secret(16, kHex);
    ads["TestDeviceId"] = Secret(32, kUpperHex);
    engine::Json analytics = {{"AttributionDevKey", Secret(22, kKeyAlphabet)}, {"dependency_frames", 3}};
    engine::Json splash = {{"TimeSessionFirst", 4.0}, {"TimeSessionLater", 3.0}, {"TimeNoAppOpen", 1.5}};
    engine::BuildSettings::Mutable() = {{"ads", ads}, {"analytics", analytics}, {"splash", splash}};
    AdsCapping::IsCanShowInter = false;
    FirebaseExecute::isFirebaseInitialized = false;
    AdsHost::Install(&host);
    AnalyticsContext::Install(&context);
    services = std::make_unique<sdk::LocalServices>();
    engine::Log::ClearLines();
    engine::Log::ClearErrors();
  }

  void TearDown() override {
    // The scene goes first, while the services it talks to still run.
    auto roots = engine.Roots();
    for (auto& r : roots) engine::GameObject::Destroy(r.get());
    engine.Frame();
    services.reset();
    AdsHost::Install(nullptr);
    AnalyticsContext::Install(nullptr);
    engine::BuildSettings::Mutable() = engine::Json::object();
  }

  std::string Setting(const std::string& path) { return engine::BuildSettings::String(path); }

  template <typename T>
  T* Add(const std::string& name = "") {
    return engine::GameObject::Create(name.empty() ? "obj" : name)->AddComponent<T>();
  }

  /// The usual ads scene: analytics, capping and the ad manager; with the second network, consent,
  /// back-fill and the foreground app-open ad too.
  AdsManager* StartAds(bool secondNetwork = false) {
    Add<FirebaseExecute>("FirebaseExecute");
    Add<AdsCapping>("AdsCapping");
    AdsManager* ads = Add<AdsManager>("AdsManager");
    if (secondNetwork) {
      Add<UMP_Admob>("UMP");
      Add<AdsBackFillAdmob>("BackFill");
      Add<AdsAppOpenAds>("AppOpen");
    }
    return ads;
  }

  const sdk::FullScreenOverlay* Overlay() { return services->screen().FullScreen(); }
  std::string Showing() { return Overlay() ? sdk::FormatKey(Overlay()->Format) : "none"; }

  /// Watches the ad on screen to its end, closes it and lets the game hear it.
  void WatchAndClose() {
    ASSERT_NE(Overlay(), nullptr);
    engine.RunUntil([&] { return Overlay()->SecondsLeft() <= 0; }, Overlay()->SecondsLeft() + 1);
    ASSERT_TRUE(services->screen().Close());
    engine.Frame();
  }
  /// Closes the ad on screen at once (before its end).
  void CloseNow() {
    ASSERT_NE(Overlay(), nullptr);
    services->screen().Close(true);
    engine.Frame();
  }

  /// Names of the analytics events recorded so far (user properties as "property:value"), optionally only
  /// those starting with `prefix`.
  std::vector<std::string> AnalyticsNames(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (auto& r : services->analytics().Records().All()) {
      std::string name = r.contains("event") ? r["event"].get<std::string>()
                                             : r["user_property"].get<std::string>() + ":" + r["value"].get<std::string>();
      if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
  }
  std::vector<std::string> AttributionNames() {
    std::vector<std::string> out;
    for (auto& r : services->attribution().Records().All())
      out.push_back(r.contains("event") ? r["event"].get<std::string>() : "ad_revenue");
    return out;
  }
  int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  bool Logged(const std::string& text) {
    for (auto& l : engine::Log::Lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

private:
  static constexpr const char* kKeyAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
  static constexpr const char* kHex = "0123456789abcdef";
  static constexpr const char* kUpperHex = "0123456789ABCDEF";
  std::string Secret(int length, const char* alphabet) {
    const int n = static_cast<int>(std::char_traits<char>::length(alphabet));
    std::string s;
    for (int i = 0; i < length; ++i) s += alphabet[engine.random().Range(0, n)];
    secrets.push_back(s);
    return s;
  }
};
