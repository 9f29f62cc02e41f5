/*
 * Chooses at most one reward popup to open ahead of the win popup. ShowBeforeWin passes the
 * current level and the player's highest level to Due, whose tests run in order with the first
 * match winning, then shows the matching popup if it exists.
 */
#include "game/ui/win_reward_offers.hpp"

#include "game/data/game_context.hpp"
#include "game/data/lucky_box_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/video_reward_models.hpp"
#include "game/ui/popup_free_key.hpp"
#include "game/ui/popup_lucky_box.hpp"
#include "game/ui/popup_surprise_box.hpp"

namespace {
bool IsSurpriseLevel(int level) {
  for (int l : VideoRewardModels::SurpriseLevels())
    if (l == level) return true;
  return false;
}
}  // namespace

WinRewardOffers::Offer WinRewardOffers::Due(int level, int maxLevel) {
  // The surprise box keeps its own record of the levels taken; the others come on first wins only.
  if (IsSurpriseLevel(level) && VideoRewardModels::IsSurpriseBox()) return Offer::SurpriseBox;
  // With maxLevel 12, winning level 12 gives the lucky box unless it was received, while replaying
  // level 12 at maxLevel 15 gives nothing.
  const bool firstWin = level >= maxLevel;
  if (firstWin && level % 10 == 2 && !LuckyBoxModels::IsReceived(level)) return Offer::LuckyBox;
  if (firstWin && level % 10 == 6) return Offer::FreeKey;
  return Offer::None;
}

// Call this before the win raises ParkingMaxLevel, or the level no longer counts as a first win.
// An offer whose popup has no instance also returns false, so the caller carries on.
bool WinRewardOffers::ShowBeforeWin() {
  switch (Due(GameContext::GetCurrentParking(), PlayerModels::GetPlayerData().ParkingMaxLevel)) {
    case Offer::SurpriseBox:
      if (auto* p = PopupSurpriseBox::InstanceIfExists()) return p->Show(), true;
      break;
    case Offer::LuckyBox:
      if (auto* p = PopupLuckyBox::InstanceIfExists()) return p->Show(), true;
      break;
    case Offer::FreeKey:
      if (auto* p = PopupFreeKey::InstanceIfExists()) return p->Show(), true;
      break;
    case Offer::None: break;
  }
  return false;
}
