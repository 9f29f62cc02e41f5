/*
 * Edits the name of one favourite, using a copy of its record taken on opening. Saving looks the
 * favourite up by the copied level, stores the field's text and then has the favourites list
 * redraw itself, if that popup exists. The save button and the field's submit event share one
 * method, so both follow the same order; closing skips it and leaves the stored name alone.
 */
#include "game/ui/popup_favorite_info.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/favorite_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_favorite.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using B = UiBuilder;

void PopupFavoriteInfo::Show(const FavoriteOwner& owner) {
  // Kept by value, because the save happens later and needs the level even if the caller's record
  // has changed or gone by then.
  Owner = owner;
  SoundUtils::PopupShow();
  if (auto* base = PopupBase.Get()) base->Show();
  // A favourite without a name is shown as an empty one: level 12 gives the title "FAVORITE LEVEL
  // 12", the line "NAME: " and an empty field.
  const std::string name = owner.Name.value_or("");
  if (TxtTitle) TxtTitle->text = "FAVORITE LEVEL " + std::to_string(owner.Level);
  if (TxtName) TxtName->text = "NAME: " + name;
  // Fills the field without raising its change event, since this is not typing by the player.
  if (auto* input = Input.Get()) input->SetTextWithoutNotify(name);
}

void PopupFavoriteInfo::OnClickUpdateName() {
  SoundUtils::Equip();
  // The store must be updated before the list redraws, or the slot would show the old name again.
  FavoriteModels::Update(Owner.Level, Input ? Input->text() : std::string());
  if (PopupFavorite* list = PopupFavorite::InstanceIfExists()) list->Init();
  if (auto* base = PopupBase.Get()) base->Exit();
}

void PopupFavoriteInfo::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

PopupFavoriteInfo& PopupFavoriteInfo::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupFavoriteInfo", canvas, Vec2(1000, 620), "FAVORITE LEVEL", UiStyle::Gold, true);
  auto* popup = p.Root->AddComponent<PopupFavoriteInfo>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  popup->TxtTitle = p.Title->GetHandle<engine::ui::Text>();
  auto h = popup->GetHandle<PopupFavoriteInfo>();
  auto on = [h](void (PopupFavoriteInfo::*fn)()) {
    return [h, fn] {
      if (PopupFavoriteInfo* info = h.Get()) (info->*fn)();
    };
  };
  engine::ui::Text& name = B::Label("TxtName", p.Body, "NAME:", UiStyle::Body, UiStyle::TextLight);
  B::Place(name.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(880, 70));
  popup->TxtName = name.GetHandle<engine::ui::Text>();
  engine::ui::InputField& input = engine::ui::CreateInputField("Input", p.Body, "NEW NAME");
  B::Place(engine::ui::RequireRect(input.gameObject()), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 30), Vec2(720, 96));
  // Limits typing in the field; the stored name itself is not checked when the popup opens.
  input.characterLimit = NameLimit;
  // Return in the field saves, as the button does.
  input.onSubmit.AddListener([h](const std::string&) {
    if (PopupFavoriteInfo* info = h.Get()) info->OnClickUpdateName();
  });
  popup->Input = input.GetHandle<engine::ui::InputField>();
  // Closing goes to Hide, so typed text is dropped and the next Show refills the field.
  B::OnClick(*p.Close, on(&PopupFavoriteInfo::Hide));
  engine::ui::Button& save = p.AddButton("ButtonSave", "SAVE", UiStyle::Green);
  B::OnClick(save, on(&PopupFavoriteInfo::OnClickUpdateName));
  save.navigation.isDefault = true;
  return *popup;
}
