#include "game/ui/popup_country.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/http_execute.hpp"
#include "game/online/player_country.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

void PopupCountry::Show(std::function<void()> changed) {
  Changed = std::move(changed);
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
}

void PopupCountry::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupCountry::OnClickCountry(const std::string& code) {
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
  engine::ui::ScrollRect& scroll = engine::ui::CreateScrollView("Scroll", p.Body, false, true);
  UiBuilder::Fill(engine::ui::RequireRect(scroll.gameObject()), 40, 40 - PopupLayout::ButtonRowHeight, 40, 20);
  scroll.gameObject().GetComponent<engine::ui::Image>()->color = Vec4(0, 0, 0, 0.25f);
  engine::ui::RectTransform& content = *scroll.content.Get();
  auto* column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 8;
  column->padding = {0, 0, 8, 8};
  column->childAlignment = engine::ui::TextAnchor::UpperCenter;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<CountryName> countries = HttpExecute::Countries();
  std::sort(countries.begin(), countries.end(), [](const CountryName& a, const CountryName& b) { return a.name < b.name; });
  for (const CountryName& c : countries) {
    engine::ui::Button& b = UiBuilder::Button("Country_" + c.code, &content.gameObject(), c.name, UiStyle::PanelLight,
                                              Vec2(860, 80));
    const std::string code = c.code;
    UiBuilder::OnClick(b, [popup, code] { popup->OnClickCountry(code); });
  }
  return *popup;
}
