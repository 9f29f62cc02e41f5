/*
 * Tests the prize wheel in a loaded menu scene, from the draw to the payment. A draw number picks
 * a tier, the tier limits which face may win, and the spin must stop with that face under the
 * arrow. The test passes its own draw numbers to SpinWith, then compares the player's balance and
 * the reward popup with the face's configured prize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/item_models.hpp"
#include "game/data/wheel_models.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/ui/popup_reward.hpp"
#include "game/ui/popup_wheel.hpp"
#include "game/ui/reward_popups.hpp"
#include "game/ui/wheel_arrow_ui.hpp"
#include "game/ui/wheel_gold_slot.hpp"

namespace {
struct PopupWheelTest : MenuTest {
  void SetUp() override {
    MenuTest::SetUp();
    // The popups are registered as extra content of the menu scene, so this has to come before
    // LoadMenu.
    AddSceneContent(Constants::MenuScene, [] { BuildMenuRewardPopups(engine::Engine::Get().Find("Canvas", true)); });
    InstallRewardPopupHooks();
    LoadMenu();
  }
  int Balance(CarEnum::ItemType type) {
    switch (type) {
      case CarEnum::ItemType::Gold: return Player().Gold;
      case CarEnum::ItemType::Key: return Player().Key;
      case CarEnum::ItemType::Shield: return ItemModels::GetItemData().ShieldAmount;
      // A car has no amount to read, so it counts as 0 before and after a spin. The draws used
      // below must therefore land on countable prizes.
      case CarEnum::ItemType::Car: break;
    }
    return 0;
  }
};

TEST(PopupWheelTiers, DrawsOnTheTierBoundariesPickTheirTier) {
  using Tier = PopupWheel::Tier;
  const struct {
    int r;
    Tier tier;
  } cases[] = {{0, Tier::Common}, {130, Tier::Common}, {131, Tier::Elite},
               {180, Tier::Elite}, {181, Tier::Super},  {199, Tier::Super}};
  for (const auto& c : cases) EXPECT_EQ(PopupWheel::TierOf(c.r), c.tier) << "r = " << c.r;
}

TEST_F(PopupWheelTest, ASpinLandsItsFaceUnderTheArrowTickingOnEveryBorderAndPaysItOnce) {
  PopupWheel* wheel = PopupWheel::InstanceIfExists();
  ASSERT_NE(wheel, nullptr);
  wheel->Show();
  for (int r : {130, 131, 181}) {
    const int face = wheel->SpinWith(r);
    const auto& tier = PopupWheel::TierFaces(PopupWheel::TierOf(r));
    EXPECT_NE(std::find(tier.begin(), tier.end(), face), tier.end()) << "r = " << r;
    const WheelGoldConfig prize = WheelModels::WheelConfigs()[face];
    // Read while the disc is still turning: a prize paid at the start would already be in this
    // number and the final check would fail, as it would if the prize were paid twice.
    const int before = Balance(prize.Type);
    wheel->Hide();  // ignored while turning
    EXPECT_TRUE(wheel->IsSpinning());
    engine.RunUntil([&] { return !wheel->IsSpinning(); }, PopupWheel::SpinTime + 1);
    EXPECT_FALSE(wheel->IsSpinning());
    // The face's own turn plus the disc's: a whole number of turns, so it points up at the arrow.
    const float disc = wheel->Wheel.Get()->transform().localEulerAngles().z;
    // The remainder lies between -180 and 180, so a sum of 719.8 gives -0.2 and passes, where a
    // plain modulo would give 359.8.
    EXPECT_NEAR(std::remainder(disc + PopupWheel::FaceAngle(face), 360.0f), 0.0f, 0.5f) << "r = " << r;
    // The shortest spin turns 1845 degrees (from just under 360 to 2520 - 315): 40 borders or more.
    EXPECT_GE(wheel->Arrow.Get()->Ticks(), 40) << "r = " << r;
    EXPECT_EQ(Balance(prize.Type), before + prize.Amount) << "r = " << r;
    PopupReward* reward = PopupReward::InstanceIfExists();
    EXPECT_EQ(reward->Shown().Amount, prize.Amount);
    EXPECT_FALSE(reward->ButtonX2.Get()->activeSelf());
    reward->Hide();
    // Eight faces mean a border every 45 degrees, so 1845 degrees span 41 of them, in line with
    // the minimum of 40 ticks.
    EXPECT_EQ(wheel->Faces().size(), 8u);
  }
}
}  // namespace
