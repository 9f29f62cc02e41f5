#include <gtest/gtest.h>

#include "game/ads/ads_native.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/ads/ads_test_fixture.hpp"
#include "game/online/appflyer_manager.hpp"
#include "sdk/services.hpp"

namespace {
using SecretsTest = AdsGameTest;
}

TEST_F(SecretsTest, NoKeyOrIdReachesTheLog) {
  engine::Log::OpenFile(dir.Path() + "/parkora.log");
  engine::BuildSettings::Override("ads.ConsentDebug=true");  // hands the test device id to the consent service
  services->config().ConsentRequired = true;
  services->config().Apply({{"fill", {{"interstitial", 0.0}}}});  // the back-fill shows instead
  AdsManager* ads = StartAds(true);
  Add<AppflyerManager>("Attribution");
  engine::GameObject* panel = engine::GameObject::Create("Native");
  panel->AddComponent<AdsNative>();
  engine.Frame();
  ASSERT_TRUE(services->consent().FormVisible());  // the debug geography applied on this test device
  services->consent().Answer(true);
  engine.RunSeconds(1);

  ads->ShowRewardVideo(AdsRewardID::X2Gold, nullptr);
  WatchAndClose();
  engine.RunSeconds(1);
  ads->ShowInter();  // back-fill
  CloseNow();
  engine.RunSeconds(2);  // past the guard of the rewarded video
  sdk::Services::GetLifecycle().OnApplicationFocus(false);
  sdk::Services::GetLifecycle().OnApplicationFocus(true);
  engine.RunSeconds(2);
  EXPECT_EQ(Showing(), "app_open");
  CloseNow();
  ads->ShowMRect();
  engine.RunSeconds(31);
  // A broken key is reported by its length only.
  services->mediation().SetSdkKey(Setting("ads.SdkKey").substr(1));
  services->mediation().InitializeSdk();
  engine::Log::CloseFile();

  std::string everything;
  for (auto& line : engine::Log::Lines()) everything += line + "\n";
  for (auto& line : dir.Lines("parkora.log")) everything += line + "\n";
  ASSERT_GT(engine::Log::Lines().size(), 20u);
  EXPECT_NE(everything.find("the service key is missing or malformed (85 characters"), std::string::npos);
  ASSERT_EQ(secrets.size(), 11u);
  for (auto& secret : secrets) EXPECT_EQ(everything.find(secret), std::string::npos) << "leaked: " << secret;
}
