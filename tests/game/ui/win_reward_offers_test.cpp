/*
 * Checks which offer follows a level and which cards a lucky box deals, by calling the rules
 * directly without loading the menu. An offer depends on the level, the highest level reached, and
 * whether it was already taken there.
 */
#include <gtest/gtest.h>

#include "game/data/lucky_box_models.hpp"
#include "game/data/video_reward_models.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/ui/popup_lucky_box.hpp"
#include "game/ui/win_reward_offers.hpp"

namespace {
using WinRewardOffersTest = MenuTest;
using Offer = WinRewardOffers::Offer;

TEST_F(WinRewardOffersTest, EachOfferComesOnItsLevelsOnceAndNotOnReplays) {
  const struct {
    int level, maxLevel;
    Offer offer;
  } cases[] = {{1, 1, Offer::None},     {2, 2, Offer::LuckyBox}, {2, 5, Offer::None},  {6, 6, Offer::FreeKey},
               {16, 20, Offer::None},   {10, 10, Offer::SurpriseBox}, {10, 30, Offer::SurpriseBox},
               {12, 12, Offer::LuckyBox}, {170, 170, Offer::None}, {172, 172, Offer::LuckyBox}};
  // The pairs show the replay rule: level 2 offers its box at maximum 2 but not at 5, while level
  // 10 offers its box at maximum 30 too.
  for (const auto& c : cases) {
    GameContext::SetCurrentParking(c.level);
    EXPECT_EQ(WinRewardOffers::Due(c.level, c.maxLevel), c.offer) << c.level << "/" << c.maxLevel;
  }
  // Taken once, never offered again at that level.
  GameContext::SetCurrentParking(10);
  // The call takes no level, so the current one is set just before it.
  VideoRewardModels::SaveSurpriseBox();
  EXPECT_EQ(WinRewardOffers::Due(10, 10), Offer::None);
  LuckyBoxModels::Received(2);
  GameContext::SetCurrentParking(2);
  EXPECT_EQ(WinRewardOffers::Due(2, 2), Offer::None);
}

TEST_F(WinRewardOffersTest, ALuckyDealHasFourGoldCardsOf300To1199FourKeysAndTwoShields) {
  // Gold amounts may vary from deal to deal, so many deals are checked against both ends of the
  // range.
  for (int deal = 0; deal < 50; ++deal) {
    int gold = 0, keys = 0, shields = 0;
    for (const LuckyConfig& card : PopupLuckyBox::MakeCards()) {
      switch (card.Type) {
        case CarEnum::ItemType::Gold:
          ++gold;
          EXPECT_GE(card.Amount, 300);
          EXPECT_LE(card.Amount, 1199);
          break;
        case CarEnum::ItemType::Key:
          ++keys;
          EXPECT_EQ(card.Amount, 1);
          break;
        case CarEnum::ItemType::Shield:
          ++shields;
          EXPECT_EQ(card.Amount, 1);
          break;
        case CarEnum::ItemType::Car: ADD_FAILURE() << "a car card"; break;
      }
    }
    EXPECT_EQ(gold, 4);
    EXPECT_EQ(keys, 4);
    EXPECT_EQ(shields, 2);
  }
}
}  // namespace
