/*
 * Checks which analytics events reach the service in each state of the Firebase start-up. One
 * helper sends the same batch of events, and the tests run it before the dependency check, after
 * it succeeds, after it fails and with a failing service, then compare the recorded names or the
 * error log. The remaining tests cover the choice of level event by game type, hooks that record
 * nothing, and the start of attribution. The initialised flag is static, so some tests set it
 * directly instead of running the start sequence.
 */
#include <gtest/gtest.h>

#include "game/ads/ads_test_fixture.hpp"
#include "game/online/appflyer_manager.hpp"
#include "game/online/game_analytic.hpp"
#include "game/online/kest_analytic.hpp"

namespace {
using AnalyticsTest = AdsGameTest;

// The first five calls record nothing until Firebase is initialised; the last three go out
// regardless. The order matters, because the tests compare the recorded names as a sequence.
void SendEveryAdvertisingEvent() {
  GameAnalytic::RewardAds();
  GameAnalytic::InterAds();
  GameAnalytic::InterShowError();
  GameAnalytic::InterRewardAds();
  GameAnalytic::OpenAds();
  GameAnalytic::WatchAds(7);
  KestAnalytic::PlayLevel();
  KestAnalytic::UnlockCarAds();
}
}  // namespace

TEST_F(AnalyticsTest, GuardedEventsWaitForTheDependencyCheck) {
  // Type 0 makes PlayLevel read the parking level, so 12 here ends up in the name
  // "PlayParking_12".
  context.Type = 0;
  context.Parking = 12;
  Add<FirebaseExecute>("FirebaseExecute");
  SendEveryAdvertisingEvent();
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"WatchAds", "PlayParking_12", "i_video_car"}));
  EXPECT_FALSE(FirebaseExecute::isFirebaseInitialized);
  // Initialisation finishes over frames and not inside Add, which is why the flag is still false
  // just above.
  engine.RunSeconds(0.1);  // three frames
  ASSERT_TRUE(FirebaseExecute::isFirebaseInitialized);
  EXPECT_EQ(FirebaseExecute::Instance()->dependencyStatus, sdk::DependencyStatus::Available);
  EXPECT_TRUE(Logged("Enabling data collection."));
  EXPECT_TRUE(Logged("Firebase Messaging Initialized"));
  // Discards the earlier events, so the next Take returns only those sent after initialisation.
  // The eight names below also show that the five dropped events were not queued and sent late.
  services->analytics().Records().Take();
  SendEveryAdvertisingEvent();
  const engine::Json after = services->analytics().Records().Take();
  std::vector<std::string> names;
  for (auto& r : after) names.push_back(r["event"]);
  EXPECT_EQ(names, (std::vector<std::string>{"i_reward", "i_inter", "i_inter_error", "i_inter_reward", "i_open_ads",
                                             "WatchAds", "PlayParking_12", "i_video_car"}));
  ASSERT_NE(FirebaseExecute::Remote, nullptr);
  // Push messages are accepted and ignored.
  services->analytics().TokenReceived.Invoke("token");
  services->analytics().MessageReceived.Invoke({"sender", "body"});
}

TEST_F(AnalyticsTest, UnavailableDependenciesDropGuardedEventsForTheRun) {
  // Set before the component is added, so that its check already meets this status.
  services->analytics().Status = sdk::DependencyStatus::UnavailableUpdaterequired;
  Add<FirebaseExecute>("FirebaseExecute");
  // Far longer than the three frames a successful check needs, so a flag that is still false means
  // refused and not merely late.
  engine.RunSeconds(1);
  EXPECT_FALSE(FirebaseExecute::isFirebaseInitialized);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("UnavailableUpdaterequired"), std::string::npos);
  SendEveryAdvertisingEvent();
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"WatchAds", "PlayParking_1", "i_video_car"}));
}

TEST_F(AnalyticsTest, FailingServiceIsCaughtAndLoggedByItsMessage) {
  // Opens the guard by hand, so that all eight events of the helper reach the failing service.
  FirebaseExecute::isFirebaseInitialized = true;
  services->analytics().FailWith = "analytics exploded";
  SendEveryAdvertisingEvent();
  KestAnalytic::SetPropertiesUser();
  // Eight errors from the helper and one from SetPropertiesUser: each failing call logs exactly
  // once.
  EXPECT_EQ(engine::Log::Errors().size(), 9u);
  for (auto& e : engine::Log::Errors()) EXPECT_EQ(e, "analytics exploded");
  // The start sequence swallows it too.
  Add<FirebaseExecute>("FirebaseExecute");
  // Nothing is asserted afterwards; an exception escaping from a frame would fail the test by
  // itself.
  engine.RunSeconds(0.1);
}

TEST_F(AnalyticsTest, LevelStartReportsPickTheCurrentGameType) {
  struct Case {
    int Type;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {0, {"parking:12", "PlayParking_12"}},
      {1, {"license:5", "PlayLicense_5"}},
      {2, {"vodid:3", "PlayVodid_3"}},
      {3, {}},  // None
      {4, {}},  // Bonus
  };
  // Three different levels, so that reading the wrong one would show in the event name.
  context.Parking = 12;
  context.License = 5;
  context.Vodid = 3;
  for (const Case& c : cases) {
    context.Type = c.Type;
    services->analytics().Records().Take();
    // Names from this position on belong to the current case; for types 3 and 4 that slice must be
    // empty.
    const std::size_t before = services->analytics().Records().All().size();
    KestAnalytic::SetPropertiesUser();
    KestAnalytic::PlayLevel();
    const auto all = AnalyticsNames();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.Expected)
        << "type " << c.Type;
  }
}

TEST_F(AnalyticsTest, HooksLeaveNoTrace) {
  // With the guard open, empty records mean that the hooks send nothing, not that they were held
  // back.
  FirebaseExecute::isFirebaseInitialized = true;
  KestAnalytic::GameCashFlow(1000, KestAnalytic::GamePurchaseSource::WinParking, KestAnalytic::GamePurchaseCurrency::Gold,
                             KestAnalytic::GamePurchaseType::Earn);
  KestAnalytic::OfferBox(KestAnalytic::OfferBoxID::Revive, KestAnalytic::OfferBoxType::RewardVideo,
                         KestAnalytic::OfferBoxResult::Accepted);
  KestAnalytic::VideoAds(KestAnalytic::VideoAdsID::FreeGift, KestAnalytic::VideoAdsResult::Completed);
  enum class GameType { Parking = 0 };
  KestAnalytic::GamePlayed(GameType::Parking, 12, KestAnalytic::GameResult::Win, true, 0);
  EXPECT_TRUE(services->analytics().Records().All().empty());
  EXPECT_TRUE(services->attribution().Records().All().empty());
  // Pins the numeric values: inserting or moving an enumerator before these would shift them.
  EXPECT_EQ(static_cast<int>(KestAnalytic::GamePurchaseSource::BuyCar), 9);
  EXPECT_EQ(static_cast<int>(KestAnalytic::VideoAdsID::FreeGift), 11);
}

TEST_F(AnalyticsTest, AttributionStartsWithTheDeveloperKey) {
  auto* manager = Add<AppflyerManager>("Attribution");
  // The key is already set when Add returns, before a frame has run.
  EXPECT_EQ(manager->Key, Setting("analytics.AttributionDevKey"));
  engine.RunSeconds(0.1);
  EXPECT_TRUE(services->attribution().Started());
  EXPECT_TRUE(engine::Log::Errors().empty());
  // Set only after the first manager has started without errors, so the last error must come from
  // the second one.
  services->attribution().FailWith = "no route";
  Add<AppflyerManager>("Attribution2");
  engine.Frame();
  ASSERT_FALSE(engine::Log::Errors().empty());
  EXPECT_EQ(engine::Log::Errors().back(), "AppflyersError: no route");
}
