#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// A short message over the menu that goes by itself ("CITY TAXI: COMING SOON"); it takes no
/// pointer, so the screen under it stays usable. When the menu opens it shows the message the
/// game left for it (MenuNotice).
class MenuToast : public Toval::SingletonGame<MenuToast> {
public:
  /// The toast's node, shown while a message is up.
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::Text> TxtMessage;
  /// Seconds a message stays up.
  float ShowSeconds = 3.0f;

  /// Shows `message`, replacing the one up and restarting its time.
  void Show(const std::string& message);
  /// Shows the message through the scene's toast; logs it when the scene has none.
  static void Tell(const std::string& message);

  void Start() override;
  bool WantsUpdate() const override { return false; }

  /// Builds the toast's node tree "Toast" under `canvas` (hidden), wired to a new MenuToast on `owner`.
  static MenuToast& Create(engine::GameObject* canvas, engine::GameObject* owner);

private:
  engine::Routine HideLater();
};
