/*
 * Opens the Parking grid, configured afresh from the player's progress at each Show, then scrolls
 * to the current level and slides in.
 */
#include "game/ui/parking_mode_ui.hpp"

#include "engine/ui/scroll_rect.hpp"
#include "game/data/player_models.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/level_grid.hpp"

void ParkingModeUI::Show() {
  if (Panel) Panel->SetActive(true);
  if (Active) Active->SetActive(true);
  const int current = GameContext::GetCurrentParking();
  _slots = LevelGrid::Configure<ParkingGroupLevel, ParkingLevelSlot>(
      GroupList, PlayerModels::GetPlayerData().ParkingMaxLevel, current);
  // Levels count from 1 and slots from 0, so level 5 uses _slots[4]; a level without a slot skips
  // the scrolling.
  if (current >= 1 && current <= static_cast<int>(_slots.size()))
    if (ParkingLevelSlot* slot = _slots[static_cast<std::size_t>(current - 1)].Get())
      RestartCoroutine("scroll", LevelGrid::CenterAfterShow(Scroll, slot->gameObject().GetHandle(), 0));
  LevelGrid::SlideIn(Panel.Get(), 660, -8, Curve);
}

void ParkingModeUI::Hide() {
  if (Active) Active->SetActive(false);
  if (Panel) Panel->SetActive(false);
}
