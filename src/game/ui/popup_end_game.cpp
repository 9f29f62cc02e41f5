/*
 * Opens a congratulation by itself when the game context records a completed mode, with one of two
 * messages built in advance. Both messages fill the same body, so Show switches them off and then
 * turns on the one matching FullModeType. The same value decides whether to open and what to
 * display, and it is only read here, never cleared.
 */
#include "game/ui/popup_end_game.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

void PopupEndGame::Start() {
  // None means no mode was completed and keeps the popup closed. Because the value stays set, a
  // popup created later in the process opens again on its Start.
  if (GameContext::FullModeType != CarEnum::GameType::None) Show();
}

void PopupEndGame::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  // Both go off first since the panels overlap. If Show is called while the mode is None, the
  // popup opens with neither message.
  if (ParkingMode) ParkingMode->SetActive(false);
  if (LicenseMode) LicenseMode->SetActive(false);
  if (GameContext::FullModeType == CarEnum::GameType::Parking && ParkingMode) ParkingMode->SetActive(true);
  if (GameContext::FullModeType == CarEnum::GameType::License && LicenseMode) LicenseMode->SetActive(true);
}

void PopupEndGame::OnClickClose() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

namespace {
engine::GameObject* ModePanel(engine::GameObject* body, const std::string& name, const std::string& icon,
                              const std::string& text) {
  engine::ui::RectTransform& panel = UiBuilder::Fill(UiBuilder::Node(name, body));
  engine::ui::Image& badge = UiBuilder::Image("Icon", &panel.gameObject(), icon, UiStyle::Gold);
  // Decoration only: it must not take taps meant for controls.
  badge.raycastTarget = false;
  UiBuilder::Place(badge.rectTransform(), engine::Vec2(0.5f, 1), engine::Vec2(0.5f, 1), engine::Vec2(0, 0),
                   engine::Vec2(150));
  engine::ui::Text& t = UiBuilder::Label("TxtMessage", &panel.gameObject(), text, UiStyle::Body, UiStyle::TextLight);
  t.wrap = true;
  t.lineSpacing = 1.2f;
  // The inset of 170 keeps the text clear of the badge, which is 150 high, with 20 units between
  // them.
  UiBuilder::Fill(t.rectTransform(), 0, 0, 0, 170);
  return &panel.gameObject();
}
}  // namespace

PopupEndGame& PopupEndGame::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupEndGame", canvas, engine::Vec2(1040, 700), "CONGRATULATIONS!",
                                     UiStyle::Orange);
  engine::GameObject* parking = ModePanel(p.Body, "ParkingMode", "icon_trophy",
                                          "You have completed every Parking level.\nMore levels are on the way!");
  engine::GameObject* license = ModePanel(p.Body, "LicenseMode", "icon_license",
                                          "You have passed every Driver License test.\nYou are a master driver!");
  engine::ui::Button& ok = p.AddButton("ButtonOk", "GREAT!", UiStyle::Green);
  auto* popup = p.Root->AddComponent<PopupEndGame>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  popup->ParkingMode = parking->GetHandle();
  popup->LicenseMode = license->GetHandle();
  // Both callbacks keep a plain pointer, so the buttons must not outlive the popup component. They
  // belong to the same node tree, which has to be destroyed as a whole.
  UiBuilder::OnClick(ok, [popup] { popup->OnClickClose(); });
  ok.navigation.isDefault = true;
  UiBuilder::OnClick(*p.Close, [popup] { popup->OnClickClose(); });
  return *popup;
}
