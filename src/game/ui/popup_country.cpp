/*
 * Lets the player pick a country from a list of buttons sorted by name and tells the opener about
 * it. Show stores the opener's callback in place of the last one; a pick goes to PlayerCountry,
 * and if it is accepted the popup closes before the callback runs.
 */
#include "game/ui/popup_country.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/http_execute.hpp"
#include "game/online/player_country.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupCountry::Show(std::function<void()> changed) {
  Changed = std::move(changed);
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
}

void PopupCountry::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupCountry::OnClickCountry(const std::string& code) {
  // A refused code leaves the popup open and the callback uncalled.
  if (!PlayerCountry::Set(code)) return;
  Hide();
  if (Changed) Changed();
}

PopupCountry& PopupCountry::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupCountry", canvas, Vec2(1000, 940), "YOUR COUNTRY", UiStyle::Orange);
  p.Buttons->SetActive(false);
  auto* popup = p.Root->AddComponent<PopupCountry>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  UiBuilder::OnClick(*p.Close, [popup] { popup->Hide(); });
  p.Close->navigation.isCancel = true;
  // The bottom inset is reduced by the height of the button row, switched off earlier, so the list
  // runs into its space.
  engine::ui::RectTransform& content =
      UiBuilder::ScrollColumn(p.Body, 8, 40, 40 - PopupLayout::ButtonRowHeight, 40, 20);
  std::vector<CountryName> countries = HttpExecute::Countries();
  std::sort(countries.begin(), countries.end(), [](const CountryName& a, const CountryName& b) { return a.name < b.name; });
  for (const CountryName& c : countries) {
    engine::ui::Button& b = UiBuilder::Button("Country_" + c.code, &content.gameObject(), c.name, UiStyle::PanelLight,
                                              Vec2(860, 80));
    // The handler keeps its own copy, as the list of countries ends with this function.
    const std::string code = c.code;
    UiBuilder::OnClick(b, [popup, code] { popup->OnClickCountry(code); });
  }
  return *popup;
}
