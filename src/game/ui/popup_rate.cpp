/*
 * Asks for a rating and leads on to the win popup whatever the answer. Create gives each of the
 * five stars a callback: the fifth goes to OnClick5, the others to OnClick14. Both handlers mark
 * the question as answered, and the fifth star also opens the store page. Show does not look at
 * that mark, so the caller has to decide whether the popup is due.
 */
#include "game/ui/popup_rate.hpp"

#include "engine/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupRate::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Collect();
}

void PopupRate::OnClick14() {
  // Both handlers write the same 1: the mark says that an answer was given, not how many stars it
  // had.
  engine::PlayerPrefs::SetInt(RateKey, 1);
  if (auto* base = PopupBase.Get()) base->Exit();
  PopupParkingWin::Instance()->Show();
}

void PopupRate::OnClick5() {
  engine::PlayerPrefs::SetInt(RateKey, 1);
  ResultPopupHooks::OpenStorePage();
  if (auto* base = PopupBase.Get()) base->Hide();
  PopupParkingWin::Instance()->Show();
}

PopupRate& PopupRate::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupRate", canvas, Vec2(1000, 560), "RATE US", UiStyle::Gold, false);
  auto* popup = p.Root->AddComponent<PopupRate>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupRate>();
  engine::ui::Text& message =
      UiBuilder::Label("TxtMessage", p.Body, "Do you enjoy the game? Rate it!", UiStyle::Heading, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(880, 80));
  // Star 3 sits in the middle and the others 150 apart: (1 - 3) * 150 = -300 for the first, 300
  // for the fifth. At 120 wide they leave gaps of 30.
  for (int star = 1; star <= 5; ++star) {
    engine::ui::Button& b = UiBuilder::RoundButton("Star_" + std::to_string(star), p.Body, "icon_star", UiStyle::Gold, 120);
    UiBuilder::Place(engine::ui::RequireRect(b.gameObject()), Vec2(0.5f, 0), Vec2(0.5f, 0),
                     Vec2(static_cast<float>(star - 3) * 150.0f, 20), Vec2(120));
    // Confirming without choosing a star counts as five, since the fifth button is the default.
    b.navigation.isDefault = star == 5;
    UiBuilder::OnClick(b, [h, star] {
      if (PopupRate* r = h.Get()) star == 5 ? r->OnClick5() : r->OnClick14();
    });
  }
  return *popup;
}
