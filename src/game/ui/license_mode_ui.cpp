/*
 * Shows the licence test screen in one of three states read from the player data. Without a driver
 * licence it shows the requirement and the create button; with one but too low a Parking level,
 * the requirement and the cards; with both, the short card and the level tiles. Show first
 * switches off what an earlier state may have left on, then enables what the current one needs.
 */
#include "game/ui/license_mode_ui.hpp"

#include <string>

#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/level_grid.hpp"
#include "game/ui/menu_hooks.hpp"

void LicenseModeUI::Show() {
  auto setActive = [](const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  engine::ui::ScrollRect* scroll = Scroll.Get();
  setActive(Panel, true);
  setActive(Active, true);
  // PanelRequire is not reset with these because both branches below set it.
  setActive(ButtonCreate, false);
  setActive(ButtonView, false);
  if (scroll) scroll->gameObject().SetActive(false);
  if (Card) Card->gameObject().SetActive(false);
  if (ShortCard) ShortCard->gameObject().SetActive(false);
  if (TxtRequire)
    TxtRequire->text = "REQUIRE LEVEL " + std::to_string(Constants::LicenseLevelRequired) + " PARKING MODE";
  const PlayerData& player = PlayerModels::GetPlayerData();
  // The licence buttons only show while the driver-licence popup is installed.
  const bool licenceScreen = static_cast<bool>(MenuHooks::Get().OpenDriverLicense);
  if (player.DriverLicenseInfo) {
    setActive(ButtonView, licenceScreen);
    const bool open = player.ParkingMaxLevel >= Constants::LicenseLevelRequired;
    setActive(PanelRequire, !open);
    if (DriverLicenseLevel* card = Card.Get(); card && !open) card->Show();
    if (DriverLicenseShortUI* summary = ShortCard.Get()) {
      summary->gameObject().SetActive(true);
      summary->Show();
    }
    if (scroll) scroll->gameObject().SetActive(open);
    const int current = GameContext::GetCurrentLicense();
    int level = 1;
    // The number rises only for live handles, so a tile, an empty handle and another tile become
    // levels 1 and 2. Tiles are configured even while the list stays hidden.
    for (auto& s : Slots)
      if (LicenseLevelSlot* slot = s.Get()) slot->Config(level++, player.LicenseMaxLevel, current);
  } else {
    setActive(PanelRequire, true);
    setActive(ButtonCreate, licenceScreen);
  }
  LevelGrid::SlideIn(Panel.Get(), 660, 0, Curve);
}

void LicenseModeUI::Hide() {
  if (Active) Active->SetActive(false);
  if (Panel) Panel->SetActive(false);
}

void LicenseModeUI::OnClickCreate() { MenuHooks::Open(MenuHooks::Get().OpenDriverLicense, "driver licence"); }

void LicenseModeUI::OnClickView() { MenuHooks::Open(MenuHooks::Get().OpenDriverLicense, "driver licence"); }
