#pragma once
#include <functional>
#include <string>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
class PopupBase;

/// The sign-in dialog: asks for the name shown on the leaderboard and signs in under it.
class PopupSignIn : public Toval::SingletonGame<PopupSignIn> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::InputField> InputUsername;
  /// What went wrong, or what is going on.
  engine::Handle<engine::ui::Text> TxtStatus;
  /// Run once the player is signed in.
  std::function<void()> SignedIn;

  static constexpr const char* TextNoName = "Type the name other drivers will see.";
  static constexpr const char* TextWaiting = "Signing in...";
  static constexpr const char* TextOffline = "The sign-in server does not answer. Nothing was changed.";

  /// Opens the dialog; `signedIn` runs after a sign-in.
  void Show(std::function<void()> signedIn);
  /// Signs in under the typed name.
  void OnClickSubmit();
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the dialog "PopupSignIn" under `canvas`.
  static PopupSignIn& Create(engine::GameObject* canvas);

private:
  bool _busy = false;
};
