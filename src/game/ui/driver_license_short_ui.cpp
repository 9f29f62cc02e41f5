/*
 * Writes the licence summary and routes its button through the menu hooks. Class and bonus come
 * from the player's rank, the number from the saved card, so either can be missing alone.
 */
#include "game/ui/driver_license_short_ui.hpp"

#include "engine/ui/text.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/player_models.hpp"
#include "game/ui/menu_hooks.hpp"

void DriverLicenseShortUI::Show() {
  const LicenseClassConfig* rank = LicenseClassModels::GetLicenseRankByLevel();
  const auto& card = PlayerModels::GetPlayerData().DriverLicenseInfo;
  if (auto* t = TxtLicenseRank.Get()) t->text = rank ? rank->LicenseName : "_";
  // Without a rank this reads "+0% Gold".
  if (auto* t = TxtGoldPercent.Get()) t->text = "+" + std::to_string(rank ? rank->GoldPercent : 0) + "% Gold";
  if (auto* t = TxtId.Get()) t->text = card && card->Id ? *card->Id : "_";
}

void DriverLicenseShortUI::OnClickViewCard() {
  MenuHooks::Open(MenuHooks::Get().OpenDriverLicense, "driver licence");
}
