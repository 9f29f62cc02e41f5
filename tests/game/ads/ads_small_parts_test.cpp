/*
 * Exercises the edges of the interstitial path and the marketing keys on the fixture's scene. The
 * ad tests run one second first, since the local services answer after 0.5 s, so a missing ad
 * afterwards is not a loading delay.
 */
#include <gtest/gtest.h>

#include "game/ads/ads_test_fixture.hpp"
#include "game/ads/ui_marketing.hpp"

namespace {
using AdsSmallPartsTest = AdsGameTest;
}

TEST_F(AdsSmallPartsTest, RemoteCappingTimeReplacesTheSetting) {
  engine::BuildSettings::Override("ads.CappingRemote=true");
  engine::BuildSettings::Override("ads.CappingTime=30");
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  // The remote value must win over the 30 set above: the wait below allows 5.1 s, far too short
  // for a 30 s capping to end.
  FirebaseExecute::Instance()->OnTimeCappingInter.Invoke(5);
  EXPECT_EQ(AdsCapping::Instance()->Time, 5);
  ads->ShowInter();
  CloseNow();
  EXPECT_TRUE(engine.RunUntil([] { return AdsCapping::IsCanShowInter; }, 5.1));
}

TEST_F(AdsSmallPartsTest, OpenAdsInterstitialCarriesItsPlacementAndIgnoresCapping) {
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  // Cleared by hand, so an ad that shows has bypassed the capping, and showing it must leave the
  // flag as it was.
  AdsCapping::IsCanShowInter = false;
  ads->ShowInterOpenAds(true);
  ASSERT_EQ(Showing(), "interstitial");
  EXPECT_EQ(Overlay()->Placement, "AppOpenAds");
  EXPECT_FALSE(AdsCapping::IsCanShowInter);
  CloseNow();
  engine.RunSeconds(1);
  ads->ShowInterNoCapping();
  EXPECT_EQ(Showing(), "interstitial");
  EXPECT_EQ(Overlay()->Placement, "");
}

// AdsCapping is left out of this scene, and SetUp() has reset its static flag to false, so a
// loaded ad is still held back.
TEST_F(AdsSmallPartsTest, NothingShowsBeforeTheCappingComponentStarts) {
  AdsManager* ads = Add<AdsManager>("AdsManager");
  engine.RunSeconds(1);
  ASSERT_TRUE(ads->IsInterAvailable());
  ads->ShowInter();
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsSmallPartsTest, MarketingKeysHideTheListAndOpenThePause) {
  auto* marketing = Add<UI_Marketing>("Marketing");
  engine::GameObject* hud = engine::GameObject::Create("Hud");
  // The empty handle checks that the list tolerates an entry with no object.
  marketing->HideList = {hud->GetHandle(), engine::Handle<engine::GameObject>()};
  engine.input().PushKey("H", true);
  engine.Frame();
  EXPECT_TRUE(marketing->IsHidden());
  EXPECT_FLOAT_EQ(hud->transform().localScale.x, 0.01f);
  // The release between the presses makes the second H a new press that toggles the list back.
  engine.input().PushKey("H", false);
  engine.input().PushKey("H", true);
  engine.Frame();
  EXPECT_FLOAT_EQ(hud->transform().localScale.y, 1.0f);
  EXPECT_EQ(host.PauseRequests, 0);
  engine.input().PushKey("Escape", true);
  engine.Frame();
  EXPECT_EQ(host.PauseRequests, 1);
}
