/*
 * Ends a failed taxi fare with a choice between the menu and another try. Show opens the popup,
 * calls RankPush and turns on the rectangle ad; both buttons show an interstitial and turn the
 * rectangle off before they load the next scene. No method here changes the current fare.
 */
#include "game/ui/ppopup_vodid_lose.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PpopupVodidLose::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::YouLose();
  RankPush::Put();
  PopupAds::RectangleOn();
}

void PpopupVodidLose::OnClickMenu() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadMenu();
}

// Differs from OnClickMenu only in what it loads. The fare was never moved on, so the city starts
// again with the same one.
void PpopupVodidLose::OnClickReload() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadGame();
}

PpopupVodidLose& PpopupVodidLose::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PpopupVodidLose", canvas, Vec2(1000, 560), "FARE FAILED", UiStyle::Red, false);
  auto* popup = p.Root->AddComponent<PpopupVodidLose>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PpopupVodidLose>();
  engine::ui::Text& message = UiBuilder::Label("TxtMessage", p.Body, "Oh no, the taxi crashed!", UiStyle::Heading, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(880, 80));
  engine::ui::Button& menu = p.AddButton("ButtonMenu", "MENU", UiStyle::Blue);
  // The handle is looked up at the click, so a press after the popup is gone does nothing.
  UiBuilder::OnClick(menu, [h] {
    if (PpopupVodidLose* l = h.Get()) l->OnClickMenu();
  });
  engine::ui::Button& reload = p.AddButton("ButtonReload", "REPLAY", UiStyle::Green);
  UiBuilder::OnClick(reload, [h] {
    if (PpopupVodidLose* l = h.Get()) l->OnClickReload();
  });
  // The default choice is the replay, not the menu.
  reload.navigation.isDefault = true;
  return *popup;
}
