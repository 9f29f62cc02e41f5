/*
 * Tests the ads manager and the reward, capping, back-fill and show-policy code around it against
 * local ad services. A test typically sets build settings or fill rates, starts the manager, runs
 * about a second so that loads can finish, requests an ad and closes its overlay. It then checks
 * payments and the analytics and attribution records. Settings go in before StartAds, and a pause
 * follows a close wherever another ad is needed, because a shown ad is used up and has to be
 * replaced.
 */
#include <gtest/gtest.h>

#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_content.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/ads/ads_show.hpp"
#include "game/ads/ads_test_fixture.hpp"

namespace {
using AdsManagerTest = AdsGameTest;
}

TEST_F(AdsManagerTest, StartUpLoadsEveryFormatAndShowsTheBanner) {
  AdsManager* ads = StartAds();
  int inits = 0;
  // Subscribing after StartAds is still in time, as initialisation finishes during the second run
  // below.
  auto c = ads->MaxInitCallback.Subscribe([&] { ++inits; });
  engine.RunSeconds(1);
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(ads->IsVideoAvailable());
  EXPECT_TRUE(ads->IsInterAvailable());
  EXPECT_TRUE(services->screen().Banner.OnScreen());
  EXPECT_EQ(services->screen().Banner.Background.A, 0.0f);
  EXPECT_FALSE(services->screen().MRec.OnScreen());
  EXPECT_TRUE(Logged("Banner ad loaded"));
  const auto af = AttributionNames();
  // One request per format: a successful load at start-up must not trigger another.
  EXPECT_EQ(Count(af, "af_rewarded_api_called"), 1);
  EXPECT_EQ(Count(af, "af_inters_api_called"), 1);
}

TEST_F(AdsManagerTest, IsOffKeepsTheServiceUninitialised) {
  engine::BuildSettings::Override("ads.IsOff=true");
  AdsManager* ads = StartAds();
  // Twice the time other tests allow for start-up, so a merely slow initialisation would show up.
  engine.RunSeconds(2);
  EXPECT_FALSE(services->mediation().IsInitialized());
  EXPECT_FALSE(ads->IsVideoAvailable());
  EXPECT_FALSE(services->screen().Banner.Created);
}

// The same request is made twice, first closed early and then watched to the end. Both showings
// are reported, but only the second pays and logs WatchAds.
TEST_F(AdsManagerTest, RewardedVideoPaysOnlyAfterBeingWatched) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  ASSERT_TRUE(ads->IsVideoAvailable());
  std::vector<int> paid;
  auto request = [&] {
    AdsRewardContent::Instance()->ShowRewardVideo(AdsRewardID::X2Gold, [&](int id) {
      if (id == AdsRewardID::X2Gold) paid.push_back(id);
    });
  };
  request();
  EXPECT_EQ(Showing(), "rewarded");
  // Five seconds are enough to close the video but not to earn the reward.
  engine.RunSeconds(5);
  CloseNow();
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(Count(AnalyticsNames(), "WatchAds"), 0);

  engine.RunSeconds(1);  // the closed video is replaced
  ASSERT_TRUE(ads->IsVideoAvailable());
  request();
  WatchAndClose();
  EXPECT_EQ(paid, std::vector<int>{AdsRewardID::X2Gold});
  const auto& records = services->analytics().Records().All();
  auto watch = std::find_if(records.begin(), records.end(), [](auto& r) { return r.value("event", "") == "WatchAds"; });
  ASSERT_NE(watch, records.end());
  // Comparing the serialised parameters also rules out extra ones.
  EXPECT_EQ((*watch)["params"].dump(), R"({"AdsSuccess":1})");
  EXPECT_EQ(Count(AnalyticsNames("i_"), "i_reward"), 2);
  const auto af = AttributionNames();
  // Both requests count, including the one that was closed early.
  EXPECT_EQ(Count(af, "af_rewarded_ad_eligible"), 2);
  EXPECT_EQ(Count(af, "af_rewarded_ad_displayed"), 2);
}

TEST_F(AdsManagerTest, InterstitialStandsInForAMissingVideoAndPaysOnClose) {
  services->config().Apply({{"fill", {{"rewarded", 0.0}}}});
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  ASSERT_FALSE(ads->IsVideoAvailable());
  ASSERT_TRUE(ads->IsInterAvailable());
  std::vector<int> paid;
  std::string lastEventAtPayment;
  AdsRewardContent::Instance()->ShowRewardVideo(AdsRewardID::X3WinGold, [&](int id) {
    // Records the newest "i_" event at the moment of payment, which fixes the order of paying and
    // reporting. The full list read afterwards could not show it.
    paid.push_back(id);
    lastEventAtPayment = AnalyticsNames("i_").back();
  });
  EXPECT_EQ(Showing(), "interstitial");
  EXPECT_TRUE(ads->IsInterReward());
  // Being on screen for a while is not enough; payment comes with the close.
  engine.RunSeconds(4);
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(services->screen().Close());
  engine.Frame();
  EXPECT_EQ(paid, std::vector<int>{AdsRewardID::X3WinGold});
  EXPECT_EQ(lastEventAtPayment, "i_inter");  // paid before "i_inter_reward" is sent
  EXPECT_EQ(AnalyticsNames("i_"), (std::vector<std::string>{"i_inter", "i_inter_reward", "i_inter"}));
  EXPECT_TRUE(AdsCapping::IsCanShowInter);  // the stand-in starts no capping period
  EXPECT_EQ(Count(AttributionNames(), "af_inters_ad_eligible"), 1);
}

TEST_F(AdsManagerTest, RewardRequestWithNothingReadyIsDropped) {
  services->config().Apply({{"fill", 0.0}});
  StartAds();
  engine.RunSeconds(1);
  int calls = 0;
  AdsRewardContent::Instance()->ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++calls; });
  // Long enough for several load retries, so a late overlay or callback would be noticed.
  engine.RunSeconds(20);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(calls, 0);
}

// The callback is kept after it has paid, while the id is replaced by each request. The first
// close therefore reports FreeGift, and the later one calls the same lambda with BuyCar. Two
// BuyCar requests share a single close, so it is heard once.
TEST_F(AdsManagerTest, OlderCallbackHearsTheNewestRequestId) {
  services->config().Apply({{"fill", {{"rewarded", 0.0}}}});
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  std::vector<int> heard;
  ads->ShowInterReward(AdsRewardID::FreeGift, [&](int id) { heard.push_back(id); });
  CloseNow();
  ads->ShowInterReward(AdsRewardID::BuyCar, nullptr);  // no callback: the older one stays
  engine.RunSeconds(1);
  ads->ShowInterReward(AdsRewardID::BuyCar, nullptr);
  CloseNow();
  EXPECT_EQ(heard, (std::vector<int>{AdsRewardID::FreeGift, AdsRewardID::BuyCar}));
}

// Runs the same two requests with capping on and off. With capping, the first interstitial starts
// a waiting period and the second request shows nothing until it ends; with CappingIgnore both are
// shown.
TEST_F(AdsManagerTest, CappingShowsOneOfTwoInterstitialsUnlessIgnored) {
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "capped");
    engine::BuildSettings::Override(std::string("ads.CappingIgnore=") + (ignore ? "true" : "false"));
    AdsManager* ads = StartAds(true);  // the back-fill is loaded too, and must not be touched
    engine.RunSeconds(1);
    ASSERT_TRUE(AdsBackFillAdmob::Instance()->IsReady());
    ads->ShowInter();
    EXPECT_EQ(Showing(), "interstitial");
    EXPECT_EQ(AdsCapping::IsCanShowInter, ignore);
    CloseNow();
    engine.RunSeconds(1);
    ASSERT_TRUE(ads->IsInterAvailable());
    // Drops earlier lines, so the log check below covers the second request alone. The line it
    // looks for is the back-fill's: it must be absent even when the manager's own interstitial is
    // shown.
    engine::Log::ClearLines();
    ads->ShowInter();
    EXPECT_EQ(Showing(), ignore ? "interstitial" : "none");
    EXPECT_FALSE(Logged("Showing interstitial ad."));
    if (Overlay()) CloseNow();
    if (!ignore) {
      // The capping period has to end by itself within 31 s, after which interstitials are shown
      // again.
      EXPECT_TRUE(engine.RunUntil([] { return AdsCapping::IsCanShowInter; }, 31));
      ads->ShowInter();
      EXPECT_EQ(Showing(), "interstitial");
      CloseNow();
    }
    // Gives the second pass a fresh engine and services. SetUp also runs after the last pass, so
    // the framework's own TearDown has something to take down.
    TearDown();
    SetUp();
  }
}

TEST_F(AdsManagerTest, BackFillCoversAMissingInterstitialWithoutCapping) {
  services->config().Apply({{"fill", {{"interstitial", 0.0}}}});
  AdsManager* ads = StartAds(true);
  int covers = 0;
  auto c = ads->AdsShowCallback.Subscribe([&](bool) { ++covers; });
  engine.RunSeconds(1);
  auto* backFill = AdsBackFillAdmob::Instance();
  ASSERT_FALSE(ads->IsInterAvailable());
  ASSERT_TRUE(backFill->IsReady());
  // Two rounds back to back show that the back-fill reloads after a close and that its ads start
  // no capping period, which would block the second.
  for (int round = 0; round < 2; ++round) {
    ads->ShowInter();
    EXPECT_EQ(Showing(), "interstitial");
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
    CloseNow();
    engine.RunSeconds(1);  // the back-fill loads its next ad on close
    EXPECT_TRUE(backFill->IsReady());
  }
  EXPECT_EQ(covers, 0);  // the back-fill is not the manager's cover
  EXPECT_TRUE(AnalyticsNames("i_inter").empty());
}

TEST_F(AdsManagerTest, FailedLoadsRetryOnThePollNotAtOnce) {
  services->config().Apply({{"fill", {{"rewarded", 0.0}, {"interstitial", 0.0}}}});
  StartAds();
  engine.RunSeconds(1);
  // Counts are taken after the first loads have failed, so only retries are measured. Over 60 s
  // the rewarded ones number 60 / 6.5, about 9.2, which gives the bounds 9 and 10.
  const int rewarded = services->mediation().LoadRequests(sdk::AdFormat::Rewarded);
  const int inters = services->mediation().LoadRequests(sdk::AdFormat::Interstitial);
  engine.RunSeconds(60);
  // One each 6 s after the previous failure (6.5 s with the load's latency).
  const int rewardLoads = services->mediation().LoadRequests(sdk::AdFormat::Rewarded) - rewarded;
  EXPECT_GE(rewardLoads, 9);
  EXPECT_LE(rewardLoads, 10);
  // Every 5 s, plus the 8 s watchdog (which also restarts the 5 s poll).
  const int interLoads = services->mediation().LoadRequests(sdk::AdFormat::Interstitial) - inters;
  // The 5 s poll alone makes 60 / 5 = 12 loads. The watchdog can add at most 60 / 8 = 7.5, so the
  // total stays within 20.
  EXPECT_GE(interLoads, 12);
  EXPECT_LE(interLoads, 20);
  services->config().Apply({{"fill", 1.0}});
  // Longer than one retry interval plus latency, so both formats get a load that can succeed.
  engine.RunSeconds(8);
  EXPECT_TRUE(AdsManager::Instance()->IsVideoAvailable());
  EXPECT_TRUE(AdsManager::Instance()->IsInterAvailable());
}

TEST_F(AdsManagerTest, DisplayFailureReloadsAndReportsWithoutPaying) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  std::vector<int> failed;
  int paid = 0;
  // A failed video is reported through this callback with the requested id, and the reward
  // callback stays silent.
  ads->RewardFailedCallback = [&](int id) { failed.push_back(id); };
  services->config().DisplayFail = 1.0;
  ads->ShowRewardVideo(AdsRewardID::LuckyBox, [&](int) { ++paid; });
  engine.Frame();
  ads->ShowInter();
  engine.Frame();
  EXPECT_EQ(failed, std::vector<int>{AdsRewardID::LuckyBox});
  // The filter matches both i_inter and i_inter_error, so a list with just the error also shows
  // that no normal i_inter event was sent.
  EXPECT_EQ(AnalyticsNames("i_inter"), std::vector<std::string>{"i_inter_error"});
  services->config().DisplayFail = 0;
  // Loads still fill, so both formats must be ready again once display failures are switched off.
  engine.RunSeconds(6);
  EXPECT_TRUE(ads->IsVideoAvailable());
  EXPECT_TRUE(ads->IsInterAvailable());
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, RevenueReportSendsSixParametersAndTheAttributionValues) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  // Take empties the records, leaving only what the next video produces.
  services->analytics().Records().Take();
  services->attribution().Records().Take();
  ads->ShowRewardVideo(AdsRewardID::X2Key, nullptr);
  engine.Frame();
  const engine::Json events = services->analytics().Records().Take();
  std::vector<engine::Json> impressions;
  for (auto& e : events)
    if (e["event"] == "ad_impression_norv" || e["event"] == "ad_impression") impressions.push_back(e);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0]["event"], "ad_impression_norv");
  EXPECT_EQ(impressions[1]["event"], "ad_impression");
  const engine::Json& p = impressions[0]["params"];
  std::vector<std::string> names;
  for (auto& [k, v] : p.items()) names.push_back(k);
  // The names are compared in iteration order, so the order in which the parameters are added
  // matters as well as their number.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(p["ad_platform"], "AppLovin");
  EXPECT_EQ(p["ad_source"], sdk::LocalAdMediation::kNetworkName);
  EXPECT_EQ(p["ad_unit_name"], Setting("ads.AdRewardId"));
  EXPECT_EQ(p["ad_format"], "REWARDED");
  EXPECT_TRUE(p["value"].is_number_float());
  EXPECT_GT(p["value"].get<double>(), 0);
  EXPECT_EQ(p["currency"], "USD");
  // The two events differ in name only.
  EXPECT_EQ(impressions[1]["params"], p);

  const engine::Json af = services->attribution().Records().Take();
  auto revenue = std::find_if(af.begin(), af.end(), [](auto& r) { return r.contains("ad_revenue"); });
  ASSERT_NE(revenue, af.end());
  EXPECT_EQ((*revenue)["ad_revenue"]["revenue"], p["value"]);
  EXPECT_EQ((*revenue)["ad_revenue"]["mediation"], "mediation_service");
  const engine::Json& v = (*revenue)["values"];
  // Attribution spells the platform with a small a, unlike the analytics parameter above; both
  // spellings are compared exactly.
  EXPECT_EQ(v["ad_platform"], "appLovin");
  EXPECT_EQ(v["placement"], "");
  EXPECT_EQ(v["currency"], "USD");
  // The amount travels as text here. It must hold enough digits to parse back to exactly the same
  // double, so rounding it for display would fail.
  EXPECT_EQ(std::stod(v["value"].get<std::string>()), p["value"].get<double>());
  EXPECT_EQ(v.size(), 7u);
}

TEST_F(AdsManagerTest, RectangleTakesTheBannersPlaceAndPaysAsMRec) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  ads->ShowMRect();
  engine.Frame();
  EXPECT_TRUE(services->screen().MRec.OnScreen());
  EXPECT_FALSE(services->screen().Banner.OnScreen());
  bool mrecPaid = false;
  // The rectangle must be reported under its own format, since the banner may have produced
  // impressions of its own by now.
  for (auto& e : services->analytics().Records().All())
    if (e.value("event", "") == "ad_impression" && e["params"]["ad_format"] == "MREC") mrecPaid = true;
  EXPECT_TRUE(mrecPaid);
  ads->HideMRect();
  // Hiding the rectangle brings the banner back without a further call or frame.
  EXPECT_TRUE(services->screen().Banner.OnScreen());
  EXPECT_FALSE(services->screen().MRec.OnScreen());
  ads->DestroyBanner();
  EXPECT_FALSE(services->screen().Banner.OnScreen());
  // Showing the banner must also work after it has been destroyed, not just after it was hidden.
  ads->ShowBanner();
  EXPECT_TRUE(services->screen().Banner.OnScreen());
}

TEST_F(AdsManagerTest, AttributionFailureIsLoggedWithItsPrefix) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  // Makes attribution calls fail. The ad must still be shown, with the failure appearing only as a
  // logged error.
  services->attribution().FailWith = "attribution offline";
  ads->ShowInter();
  engine.Frame();
  EXPECT_EQ(Showing(), "interstitial");
  ASSERT_FALSE(engine::Log::Errors().empty());
  EXPECT_EQ(engine::Log::Errors()[0], "AppflyersError: attribution offline");
}

TEST_F(AdsManagerTest, ButtonMaskFollowsVideoReadinessWithinAFifthOfASecond) {
  services->config().Apply({{"fill", {{"rewarded", 0.0}}}});
  AdsManager* ads = StartAds();
  engine::GameObject* button = engine::GameObject::Create("Button");
  engine::GameObject* mask = engine::GameObject::Create("Mask", button);
  // The mask starts hidden, so the first check has to switch it on.
  mask->SetActive(false);
  auto* check = button->AddComponent<AdsButtonCheck>();
  check->Mask = mask->GetHandle();
  // The button follows readiness by checking at intervals of no more than a fifth of a second,
  // hence this wait before each reading of the mask.
  engine.RunSeconds(0.2);
  EXPECT_TRUE(check->IsDeActive());
  services->config().Apply({{"fill", 1.0}});
  ASSERT_TRUE(engine.RunUntil([&] { return ads->IsVideoAvailable(); }, 7));
  engine.RunSeconds(0.2);
  EXPECT_FALSE(check->IsDeActive());
  ads->ShowRewardVideo(AdsRewardID::X2Gold, nullptr);
  CloseNow();  // spent: greyed until the next one loads
  engine.RunSeconds(0.2);
  EXPECT_TRUE(check->IsDeActive());
}

TEST_F(AdsManagerTest, InterspersedPolicyTakesTurnsAndClosesAfterADirectShow) {
  // With capping out of the way, whether an ad appears depends on the show policy alone.
  engine::BuildSettings::Override("ads.CappingIgnore=true");
  engine::BuildSettings::Override("ads.ShowType=2");
  StartAds();
  AdsShow* policy = Add<AdsShow>("AdsShow");
  engine.RunSeconds(1);
  struct Call {
    AdsShowType Type;
    bool WatchedAds;
    bool Shows;
  };
  // Makes the calls in order and compares whether an overlay appeared. The second after each call
  // lets the next interstitial load, so a call that shows nothing was held back by the policy and
  // not by a missing ad.
  auto run = [&](const std::vector<Call>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      policy->ShowInterInterspersed(calls[i].Type, calls[i].WatchedAds);
      EXPECT_EQ(Overlay() != nullptr, calls[i].Shows) << "call " << i;
      if (Overlay()) CloseNow();
      engine.RunSeconds(1);
    }
  };
  // The event's turn comes first, so the opening direct call shows nothing. The event then shows,
  // a repeated event does not, and the direct call takes its turn. After that direct show the next
  // event stays silent.
  run({{AdsShowType::Direct, false, false},
       {AdsShowType::Event, false, true},
       {AdsShowType::Event, false, false},
       {AdsShowType::Direct, false, true},
       {AdsShowType::Event, false, false}});
  policy->ResetInterspersed();
  // An event after a watched video shows nothing but still uses up its turn: the direct call that
  // follows is shown, although a direct call in first place was refused above.
  run({{AdsShowType::Event, true, false}, {AdsShowType::Direct, false, true}});
  // These two entry points belong to the other policies and must do nothing under this one.
  policy->ShowInterDirect();  // not the Direct policy
  policy->ShowInterEvent(false);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsManagerTest, DirectAndEventPolicies) {
  engine::BuildSettings::Override("ads.CappingIgnore=true");
  struct Case {
    int Type;
    bool DirectShows;
    bool EventShows;
    bool EventAfterVideoShows;
  };
  // Type 0 shows on direct calls only. Type 1 shows on event calls only, and not when the player
  // has just watched a video.
  for (const Case c : {Case{0, true, false, false}, Case{1, false, true, false}}) {
    engine::BuildSettings::Override("ads.ShowType=" + std::to_string(c.Type));
    StartAds();
    AdsShow* policy = Add<AdsShow>("AdsShow");
    engine.RunSeconds(1);
    policy->ShowInterDirect();
    EXPECT_EQ(Overlay() != nullptr, c.DirectShows);
    // The comma joins both calls under the if: close the ad, then wait for its replacement so that
    // the next check is not decided by an empty slot.
    if (Overlay()) CloseNow(), engine.RunSeconds(1);
    policy->ShowInterEvent(false);
    EXPECT_EQ(Overlay() != nullptr, c.EventShows);
    if (Overlay()) CloseNow(), engine.RunSeconds(1);
    policy->ShowInterEvent(true);
    EXPECT_EQ(Overlay() != nullptr, c.EventAfterVideoShows);
    TearDown();
    SetUp();
    // The fresh set-up does not keep the override, so it is applied again for the next case;
    // ShowType is set at the top of the loop.
    engine::BuildSettings::Override("ads.CappingIgnore=true");
  }
}
