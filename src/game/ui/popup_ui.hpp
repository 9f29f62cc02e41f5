#pragma once
#include <functional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class PopupBase;

/// The game's one notice and confirmation dialog: a title, a message, yes and no buttons.
class PopupUI : public Toval::SingletonGame<PopupUI> {
public:
  using Action = std::function<void()>;

  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::Text> TxtMessage;
  engine::Handle<engine::ui::Text> TxtTitle;
  engine::Handle<engine::GameObject> ButtonYes;
  engine::Handle<engine::GameObject> ButtonNo;
  /// Run by the yes button; kept until the dialog closes.
  Action YesCallback;
  /// Run by the no button; kept until the dialog closes.
  Action NoCallback;

  /// Opens the dialog with both buttons; an action not given leaves the stored one as it was.
  PopupUI* Show(const std::string& title, const std::string& text, Action yes = nullptr, Action no = nullptr);
  /// Hides the yes button.
  void HideYes();
  /// Hides the no button.
  void HideNo();
  /// Runs the yes action (if any), then closes.
  void OnClickYes();
  /// Runs the no action (if any), then closes.
  void OnClickNo();
  /// Closes without running an action.
  void OnClickExit();
  /// Forgets both actions and closes at once.
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the dialog's node tree "PopupUI" under `canvas`, wired to a new PopupUI.
  static PopupUI& Create(engine::GameObject* canvas);
};
