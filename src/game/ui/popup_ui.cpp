/*
 * Fills a single shared dialog with a title, a message and up to two actions, and closes it after
 * either answer. Show stores the actions, the click methods run them, and Hide drops them, so an
 * action lasts for one opening. HideYes and HideNo turn it into a notice with fewer buttons and
 * must come after Show, which switches both buttons on again.
 */
#include "game/ui/popup_ui.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

PopupUI* PopupUI::Show(const std::string& title, const std::string& text, Action yes, Action no) {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
  if (TxtMessage) TxtMessage->text = text;
  if (TxtTitle) TxtTitle->text = title;
  if (ButtonYes) ButtonYes->SetActive(true);
  if (ButtonNo) ButtonNo->SetActive(true);
  // Replaces an action only when one is given, so a second Show without actions can change the
  // text of an open dialog and keep its answers.
  if (yes) YesCallback = std::move(yes);
  if (no) NoCallback = std::move(no);
  // Returned for chaining, as in Show(...)->HideNo().
  return this;
}

void PopupUI::HideYes() {
  if (ButtonYes) ButtonYes->SetActive(false);
}

void PopupUI::HideNo() {
  if (ButtonNo) ButtonNo->SetActive(false);
}

void PopupUI::OnClickYes() {
  // A copy: the action may open this dialog again, which replaces the stored one.
  Action action = YesCallback;
  // Without an action the button simply closes the dialog; calling an empty std::function would
  // throw.
  if (action) action();
  Hide();
}

void PopupUI::OnClickNo() {
  Action action = NoCallback;
  if (action) action();
  Hide();
}

void PopupUI::OnClickExit() { Hide(); }

void PopupUI::Hide() {
  // Cleared because Show keeps what it finds: otherwise a later notice without actions would run
  // those of an earlier question.
  YesCallback = nullptr;
  NoCallback = nullptr;
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupUI& PopupUI::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupUI", canvas, engine::Vec2(1000, 580), "");
  engine::ui::Text& msg = UiBuilder::Label("TxtMessage", p.Body, "", UiStyle::Body, UiStyle::TextLight);
  msg.wrap = true;
  msg.lineSpacing = 1.2f;
  engine::ui::Button& yes = p.AddButton("ButtonYes", "YES", UiStyle::Green);
  engine::ui::Button& no = p.AddButton("ButtonNo", "NO", UiStyle::Red);
  // NO is both the default and the cancel choice, so YES has to be picked on purpose.
  no.navigation.isDefault = no.navigation.isCancel = true;
  auto* popup = p.Root->AddComponent<PopupUI>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  popup->TxtMessage = msg.GetHandle<engine::ui::Text>();
  popup->TxtTitle = p.Title->GetHandle<engine::ui::Text>();
  popup->ButtonYes = yes.gameObject().GetHandle();
  popup->ButtonNo = no.gameObject().GetHandle();
  UiBuilder::OnClick(yes, [popup] { popup->OnClickYes(); });
  UiBuilder::OnClick(no, [popup] { popup->OnClickNo(); });
  UiBuilder::OnClick(*p.Close, [popup] { popup->OnClickExit(); });
  return *popup;
}
