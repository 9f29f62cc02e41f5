/*
 * Asks for a name and hands it to the login service, then reports the outcome either through the
 * stored SignedIn callback or in the status line. Button and input field both end in
 * OnClickSubmit, where _busy lets one request through at a time. The service answers through two
 * callbacks, and each clears _busy so that the dialog can be used again.
 */
#include "game/ui/popup_sign_in.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/toval_facebook_manager.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupSignIn::Show(std::function<void()> signedIn) {
  SignedIn = std::move(signedIn);
  _busy = false;
  // The text handles are used without a check, so Create must have filled them before the first
  // Show.
  TxtStatus->text = "";
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
  InputUsername->ActivateInputField();
}

void PopupSignIn::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupSignIn::OnClickSubmit() {
  if (_busy) return;
  const std::string name = InputUsername->text();
  // Rejects an empty name and one made of spaces only. Any other name is sent as typed: " Bob "
  // keeps its outer spaces.
  if (name.find_first_not_of(' ') == std::string::npos) {
    TxtStatus->text = TextNoName;
    return;
  }
  // Set before the login call, so that an answer arriving during the call itself can still clear
  // it.
  _busy = true;
  TxtStatus->text = TextWaiting;
  auto h = GetHandle<PopupSignIn>();
  TovalFacebookManager::Instance()->LoginFacebook(
      name,
      [h] {
        PopupSignIn* p = h.Get();
        if (!p) return;
        p->_busy = false;
        // Closes before running SignedIn, so whatever the callback opens is not closed by this
        // dialog. The check on SignedIn is needed because calling an empty std::function throws.
        p->Hide();
        if (p->SignedIn) p->SignedIn();
      },
      [h](const std::string&) {
        // The error text is ignored in favour of one fixed message, and the dialog stays open with
        // the typed name for another try.
        if (PopupSignIn* p = h.Get()) {
          p->_busy = false;
          p->TxtStatus->text = TextOffline;
        }
      });
}

PopupSignIn& PopupSignIn::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupSignIn", canvas, Vec2(1000, 600), "SIGN IN", UiStyle::Blue);
  auto* popup = p.Root->AddComponent<PopupSignIn>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  engine::ui::Text& ask = UiBuilder::Label("TxtAsk", p.Body, "Your name on the leaderboard", UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Place(ask.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -20), Vec2(900, 60));
  engine::ui::InputField& input = engine::ui::CreateInputField("InputUsername", p.Body, "Name");
  input.characterLimit = 32;
  UiBuilder::Place(engine::ui::RequireRect(input.gameObject()), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -100),
                   Vec2(760, 100));
  popup->InputUsername = input.GetHandle<engine::ui::InputField>();
  engine::ui::Text& status = UiBuilder::Label("TxtStatus", p.Body, "", UiStyle::Label, UiStyle::Gold);
  status.wrap = true;
  UiBuilder::Place(status.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 10), Vec2(900, 90));
  popup->TxtStatus = status.GetHandle<engine::ui::Text>();
  engine::ui::Button& submit = p.AddButton("ButtonSubmit", "SIGN IN", UiStyle::Green);
  submit.navigation.isDefault = true;
  UiBuilder::OnClick(submit, [popup] { popup->OnClickSubmit(); });
  // Submitting from the keyboard takes the same path as the button, including the name check and
  // the busy guard.
  input.onSubmit.AddListener([popup](const std::string&) { popup->OnClickSubmit(); });
  UiBuilder::OnClick(*p.Close, [popup] { popup->Hide(); });
  p.Close->navigation.isCancel = true;
  return *popup;
}
