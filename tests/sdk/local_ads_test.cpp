/*
 * Drives the local ad services through whole ad lifecycles and checks the order of callbacks, what
 * is on screen and what happens to game time. The fixture starts the mediation with a fixed
 * latency and turns the rewarded callbacks it subscribes to into words in one list, so a test can
 * compare a full sequence at once. Tests pass time by running the engine, and run a frame after a
 * show or close before reading the callbacks. The closing tests cover the key check, the settings
 * parser and installation without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "sdk/local_services.hpp"
#include "sdk/services.hpp"
#include "support/temp_data_dir.hpp"

using namespace sdk;

namespace {
// Members are destroyed in reverse order, so the connections go before the list their callbacks
// write to and before the services they came from.
struct LocalAdsTest : ::testing::Test {
  TempDataDir dir;
  engine::Engine engine;
  LocalServices services;
  std::vector<std::string> calls;
  std::vector<Connection> connections;
  const std::string unit = "unit-rewarded";

  void SetUp() override {
    services.config() = AdNetworkConfig{};
    services.config().Latency = 0.5;
    services.mediation().SetSdkKey(std::string(86, 'k'));
    services.mediation().InitializeSdk();
    // Initialisation is checked only after a frame has run, and the callbacks are subscribed once
    // it is known to have worked.
    engine.Frame();
    ASSERT_TRUE(services.mediation().IsInitialized());
    auto& r = services.mediation().Rewarded;
    connections.push_back(r.OnAdLoaded.Subscribe([this](auto&, auto&) { calls.push_back("loaded"); }));
    connections.push_back(r.OnAdLoadFailed.Subscribe([this](auto&, auto& e) { calls.push_back("load failed " + e.Message); }));
    connections.push_back(r.OnAdDisplayed.Subscribe([this](auto&, auto&) { calls.push_back("displayed"); }));
    connections.push_back(r.OnAdDisplayFailed.Subscribe([this](auto&, auto&, auto&) { calls.push_back("display failed"); }));
    connections.push_back(r.OnAdRevenuePaid.Subscribe([this](auto&, auto& info) {
      calls.push_back(info.Revenue > 0 ? "revenue" : "no revenue");
    }));
    connections.push_back(r.OnAdReceivedReward.Subscribe([this](auto&, auto&, auto&) { calls.push_back("reward"); }));
    connections.push_back(r.OnAdHidden.Subscribe([this](auto&, auto&) { calls.push_back("hidden"); }));
  }
  // Runs for exactly the latency set in SetUp; a longer latency there needs a longer wait here. It
  // asserts nothing, so it also serves loads that are meant to fail.
  void LoadAndWait() {
    services.mediation().LoadRewardedAd(unit);
    engine.RunSeconds(0.5);
  }
};
}  // namespace

TEST_F(LocalAdsTest, LoadTakesTheConfiguredLatencyInRealTime) {
  engine.time().SetTimeScale(0);  // loads count real time: a paused game still gets its ads
  services.mediation().LoadRewardedAd(unit);
  // 0.45 s is just short of the 0.5 s latency, and the next 0.05 s completes it.
  engine.RunSeconds(0.45);
  EXPECT_FALSE(services.mediation().IsRewardedAdReady(unit));
  engine.RunSeconds(0.05);
  EXPECT_TRUE(services.mediation().IsRewardedAdReady(unit));
  EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdsTest, NoFillFailsTheLoadAndShowWithoutAdFailsTheDisplay) {
  // A fill of 0 makes the failure certain rather than a matter of chance.
  services.config().Apply({{"fill", {{"rewarded", 0.0}}}});
  LoadAndWait();
  EXPECT_FALSE(services.mediation().IsRewardedAdReady(unit));
  services.mediation().ShowRewardedAd(unit);
  engine.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"load failed No Fill", "display failed"}));
  EXPECT_EQ(services.screen().FullScreen(), nullptr);
}

TEST_F(LocalAdsTest, RewardedVideoPaysOnlyAtItsEndAndFreezesGameTime) {
  LoadAndWait();
  // Half speed rather than 1, so the last time-scale check tells restoring the earlier value from
  // merely resetting to normal speed.
  engine.time().SetTimeScale(0.5f);
  services.mediation().ShowRewardedAd(unit, "x2gold");
  ASSERT_NE(services.screen().FullScreen(), nullptr);
  EXPECT_EQ(services.screen().FullScreen()->Placement, "x2gold");
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  const double gameBefore = engine.time().GameSeconds();
  // The two runs bracket the reward: not yet earned at 14.9 s, earned by 15.1 s.
  engine.RunSeconds(14.9);
  EXPECT_EQ(engine.time().GameSeconds(), gameBefore);
  EXPECT_FALSE(services.screen().FullScreen()->RewardEarned);
  engine.RunSeconds(0.2);
  EXPECT_TRUE(services.screen().FullScreen()->RewardEarned);
  EXPECT_TRUE(services.screen().Close());
  engine.Frame();
  EXPECT_EQ(engine.time().TimeScale(), 0.5f);
  // Revenue follows the display and does not depend on the reward.
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
  EXPECT_FALSE(services.mediation().IsRewardedAdReady(unit));  // spent: the game loads the next one
}

TEST_F(LocalAdsTest, ClosingARewardedVideoEarlyPaysNothing) {
  LoadAndWait();
  services.mediation().ShowRewardedAd(unit);
  // Three seconds is enough to be allowed to close, but far short of the roughly 15 s that earn
  // the reward.
  engine.RunSeconds(3);
  EXPECT_TRUE(services.screen().FullScreen()->CanClose());
  services.screen().Close();
  engine.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
}

TEST_F(LocalAdsTest, DisplayFailureSpendsTheAd) {
  LoadAndWait();
  // Set after the load, so the ad is ready and only its display fails.
  services.config().DisplayFail = 1.0;
  services.mediation().ShowRewardedAd(unit);
  engine.Frame();
  EXPECT_EQ(services.screen().FullScreen(), nullptr);
  EXPECT_EQ(calls.back(), "display failed");
  EXPECT_FALSE(services.mediation().IsRewardedAdReady(unit));
}

TEST_F(LocalAdsTest, InterstitialCloseButtonWaitsAndASecondAdCannotCoverTheFirst) {
  std::vector<std::string> inter;
  // The handle is kept for the whole test; it is declared after the list, so it is destroyed
  // first.
  auto failed = services.mediation().Interstitial.OnAdDisplayFailed.Subscribe(
      [&](auto&, auto& e, auto&) { inter.push_back(e.Message); });
  services.mediation().LoadInterstitial("unit-inter");
  LoadAndWait();
  services.mediation().ShowInterstitial("unit-inter");
  EXPECT_FALSE(services.screen().FullScreen()->CanClose());
  // Close reports a refusal by returning false and leaves the ad up, which the second show below
  // relies on.
  EXPECT_FALSE(services.screen().Close());
  services.mediation().ShowRewardedAd(unit);
  engine.Frame();
  // The failure belongs to the rewarded ad alone; the interstitial already on screen must not hear
  // of it.
  EXPECT_EQ(inter.size(), 0u);
  EXPECT_EQ(calls.back(), "display failed");
  EXPECT_TRUE(services.mediation().IsRewardedAdReady(unit));  // not spent: it may show later
  engine.RunSeconds(3);
  EXPECT_TRUE(services.screen().Close());
}

TEST_F(LocalAdsTest, BannerPaysAnImpressionWhenShownAndAtEachRefresh) {
  int revenue = 0;
  auto paid = services.mediation().Banner.OnAdRevenuePaid.Subscribe([&](auto&, auto&) { ++revenue; });
  services.mediation().CreateBanner("unit-banner", AdViewPosition::BottomCenter);
  services.mediation().ShowBanner("unit-banner");
  EXPECT_FALSE(services.screen().Banner.OnScreen());  // still loading
  // 0.6 s covers the 0.5 s load with a little to spare, and the banner then appears without a
  // second call to show it.
  engine.RunSeconds(0.6);
  EXPECT_TRUE(services.screen().Banner.OnScreen());
  EXPECT_EQ(revenue, 1);
  engine.RunSeconds(30);
  EXPECT_EQ(revenue, 2);
  services.mediation().HideBanner("unit-banner");
  // Twice the time that brought a refresh above, so a hidden banner that still refreshed would
  // raise the count.
  engine.RunSeconds(60);
  EXPECT_EQ(revenue, 2);
  EXPECT_FALSE(services.screen().Banner.OnScreen());
}

TEST(LocalMediationKey, MalformedKeyKeepsTheServiceOffWithoutLoggingIt) {
  TempDataDir dir;
  engine::Engine engine;
  LocalServices services;
  // 85 letters and a '!' make 86 characters, the length the fixture's key has, so the length alone
  // cannot be why this one is refused.
  const std::string key = std::string(85, 'Q') + "!";
  // The log is reached through static calls, so lines from earlier tests are cleared before this
  // one judges its own.
  engine::Log::ClearLines();
  services.mediation().SetSdkKey(key);
  services.mediation().InitializeSdk();
  engine.RunSeconds(0.1);
  EXPECT_FALSE(services.mediation().IsInitialized());
  ASSERT_FALSE(engine::Log::Errors().empty());
  // Looks for a run of 20 letters rather than the whole key, so a line quoting a long piece of it
  // fails too.
  for (auto& line : engine::Log::Lines()) EXPECT_EQ(line.find(std::string(20, 'Q')), std::string::npos) << line;
}

TEST(AdNetworkConfigApply, RejectsBadValuesAndChangesNothing) {
  struct Case {
    engine::Json Changes;
    const char* ErrorPart;  // "" when it applies
  };
  // The cases cover a number out of range, an unknown ad kind, a wrong type, an unknown setting
  // and a value that is no object. A 1 does not pass for a boolean.
  const std::vector<Case> cases = {
      {{{"fill", 0.25}, {"latency", 2}}, ""},
      {{{"fill", {{"interstitial", 0.0}}}}, ""},
      {{{"fill", 1.5}}, "fill"},
      {{{"fill", {{"popup", 0.5}}}}, "popup"},
      {{{"latency", -1}}, "latency"},
      {{{"consent_required", 1}}, "consent_required"},
      {{{"display_fail", "often"}}, "display_fail"},
      {{{"volume", 3}}, "volume"},
      {engine::Json::array(), "object"},
  };
  for (const auto& c : cases) {
    // A fresh config for each case, so the defaults checked after a rejection cannot come from an
    // earlier one.
    AdNetworkConfig config;
    const std::string error = config.Apply(c.Changes);
    if (*c.ErrorPart == 0) {
      EXPECT_EQ(error, "") << c.Changes.dump();
    } else {
      // The message must name the offending part, not just be non-empty.
      EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << c.Changes.dump() << " -> " << error;
      EXPECT_EQ(config.Fill, 1.0);
      EXPECT_EQ(config.Latency, 0.5);
    }
  }
  AdNetworkConfig config;
  config.Apply({{"fill", {{"interstitial", 0.0}}}});
  // Only the kind that was named changes; the others, even one not known as an ad kind, fall back
  // to the general fill of 1.0.
  EXPECT_EQ(config.FillFor("interstitial"), 0.0);
  EXPECT_EQ(config.FillFor("backfill"), 1.0);
  EXPECT_EQ(config.FillFor("rewarded"), 1.0);
}

TEST(SdkServices, OfflineUntilInstalledAndAfterUninstall) {
  EXPECT_FALSE(Services::Installed());
  Services::GetMediation().LoadRewardedAd("x");  // accepted, never answered
  EXPECT_FALSE(Services::GetMediation().IsRewardedAdReady("x"));
  {
    // Constructing the services installs them and leaving this scope uninstalls them, with no
    // explicit call for either.
    TempDataDir dir;
    engine::Engine engine;
    LocalServices services;
    EXPECT_TRUE(Services::Installed());
    EXPECT_EQ(&Services::GetMediation(), &services.mediation());
    EXPECT_EQ(LocalServices::Current(), &services);
  }
  EXPECT_FALSE(Services::Installed());
  EXPECT_EQ(LocalServices::Current(), nullptr);
}
