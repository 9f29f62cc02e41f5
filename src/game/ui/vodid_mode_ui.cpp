/*
 * Shows either the level grid or the requirement panel, decided anew from the player's Parking
 * progress on each Show. The open branch configures the rows, keeps the resulting slots and starts
 * a coroutine that centres the current one.
 */
#include "game/ui/vodid_mode_ui.hpp"

#include <string>

#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/level_grid.hpp"

void VodidModeUI::Show() {
  if (Panel) Panel->SetActive(true);
  if (Active) Active->SetActive(true);
  LevelGrid::SlideIn(Panel.Get(), 660, -8, Curve);
  const PlayerData& player = PlayerModels::GetPlayerData();
  auto* scroll = Scroll.Get();
  // The test includes equality: progress equal to the required level still shows the lock, and one
  // level more opens the grid.
  if (player.ParkingMaxLevel <= Constants::VodidLevelRequired) {
    if (PanelRequire) PanelRequire->SetActive(true);
    if (scroll) scroll->gameObject().SetActive(false);
    if (TxtVodidRequire)
      TxtVodidRequire->text = "REQUIRE LEVEL " + std::to_string(Constants::VodidLevelRequired) + " PARKING MODE";
    _slots.clear();
    return;
  }
  if (PanelRequire) PanelRequire->SetActive(false);
  if (scroll) scroll->gameObject().SetActive(true);
  const int current = GameContext::GetCurrentVodid();
  _slots = LevelGrid::Configure<VodidGroupLevel, VodidLevelSlot>(GroupList, player.VodidMaxLevel, current);
  // Levels count from 1 and slots from 0, so level 1 is slot 0. A current level outside the grid
  // leaves the scroll position alone.
  if (current >= 1 && current <= static_cast<int>(_slots.size()))
    if (VodidLevelSlot* slot = _slots[static_cast<std::size_t>(current - 1)].Get())
      RestartCoroutine("scroll", LevelGrid::CenterAfterShow(Scroll, slot->gameObject().GetHandle(), 1));
}

void VodidModeUI::Hide() {
  if (Active) Active->SetActive(false);
  if (Panel) Panel->SetActive(false);
}
