/*
 * Shows a licence card for a given rank entry instead of the local player's data. Create builds
 * the card once and stores handles to it and to the title; each Show then passes the entry to the
 * card and rewrites the title, so one popup serves every entry.
 */
#include "game/ui/popup_driver_license_rank.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/rank_config.hpp"
#include "game/ui/driver_license_ui.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

void PopupDriverLicenseRank::Show(const RankConfig& c) {
  if (auto* base = PopupBase.Get()) base->Show();
  // Set on each opening, also without a name, so the previous driver's name can't remain: an entry
  // with no userName falls back to "DRIVER LICENSE".
  if (auto* title = TxtTitle.Get()) title->text = c.userName.value_or("DRIVER LICENSE");
  if (auto* card = DriverLicense.Get()) card->Show(c);
}

void PopupDriverLicenseRank::Hide() {
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupDriverLicenseRank& PopupDriverLicenseRank::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupDriverLicenseRank", canvas, engine::Vec2(1000, 740), "DRIVER LICENSE",
                                     UiStyle::Blue);
  auto* popup = p.Root->AddComponent<PopupDriverLicenseRank>();
  auto* card = p.Root->AddComponent<DriverLicenseRankUI>();
  // The card component sits on the root while its panel sits in the body, so hiding the panel
  // leaves the component's object active.
  card->Panel = DriverLicenseCard::Build("DriverLicense", p.Body, engine::Vec2(0), engine::Vec2(860, 460), *card)->GetHandle();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  popup->DriverLicense = card->GetHandle<DriverLicenseRankUI>();
  popup->TxtTitle = p.Title->GetHandle<engine::ui::Text>();
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h = popup->GetHandle<PopupDriverLicenseRank>()] {
      if (PopupDriverLicenseRank* d = h.Get()) d->Hide();
    });
  return *popup;
}
