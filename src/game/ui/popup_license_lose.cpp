/*
 * Shows the result of a failed licence test and leads on to the menu or to another try. Show fills
 * in the stats and starts the licence card, and the two buttons differ only in the scene they
 * load. Nothing here changes the current licence level, whereas the win popup raises it by one.
 */
#include "game/ui/popup_license_lose.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/driver_license_ui.hpp"
#include "game/ui/license_popup_hooks.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupLicenseLose::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::YouLose();
  PopupAds::Inter();
  // The card and the stats text are each optional: a handle that no longer resolves is skipped and
  // the rest still runs.
  if (auto* card = DriverLicenseWin.Get()) card->Show();
  if (auto* t = TxtStats.Get()) t->text = LicensePopupHooks::Get().Stats();
  RankPush::Put();
}

void PopupLicenseLose::OnClickMenu() {
  PopupAds::Inter();
  LoadingManager::LoadMenu();
}

void PopupLicenseLose::OnClickReload() {
  PopupAds::Inter();
  LoadingManager::LoadGame();
}

PopupLicenseLose& PopupLicenseLose::Create(engine::GameObject* canvas) {
  // Built without a close button, so p.Close is null and the ways out are MENU and REPLAY.
  PopupLayout p = PopupLayout::Build("PopupLicenseLose", canvas, Vec2(1000, 1000), "TEST FAILED", UiStyle::Red, false);
  auto* popup = p.Root->AddComponent<PopupLicenseLose>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupLicenseLose>();
  engine::ui::Text& message =
      UiBuilder::Label("TxtMessage", p.Body, "Practise and try the test again!", UiStyle::Heading, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(880, 80));
  engine::ui::Text& stats = UiBuilder::Label("TxtStats", p.Body, "", UiStyle::Body, UiStyle::TextMuted);
  UiBuilder::Place(stats.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -110), Vec2(880, 60));
  engine::ui::Button& menu = p.AddButton("ButtonMenu", "MENU", UiStyle::Blue);
  UiBuilder::OnClick(menu, [h] {
    if (PopupLicenseLose* l = h.Get()) l->OnClickMenu();
  });
  engine::ui::Button& replay = p.AddButton("ButtonReplay", "REPLAY", UiStyle::Green);
  UiBuilder::OnClick(replay, [h] {
    if (PopupLicenseLose* l = h.Get()) l->OnClickReload();
  });
  replay.navigation.isDefault = true;
  popup->TxtStats = stats.GetHandle<engine::ui::Text>();
  // The component sits on Root, which stays active, while the card it moves is built inside the
  // body.
  auto* card = p.Root->AddComponent<DriverLicenseWinUI>();
  // Set before Build, which reads it on the next line as the card's position.
  card->RestY = -70.0f;
  card->Panel = DriverLicenseCard::Build("DriverLicenseWin", p.Body, Vec2(0, card->RestY), Vec2(760, 406), *card)->GetHandle();
  popup->DriverLicenseWin = card->GetHandle<DriverLicenseWinUI>();
  return *popup;
}
