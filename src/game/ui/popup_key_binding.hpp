#pragma once
#include <optional>
#include <vector>

#include "engine/handle.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class PopupBase;

/// The keyboard's driving keys: every action with its key and a CHANGE button that takes the
/// next key pressed; a key the menus need or another action uses is refused, with the reason.
class PopupKeyBinding : public Toval::SingletonGame<PopupKeyBinding> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The key shown for each action, in KeyBindings::All() order.
  std::vector<engine::Handle<engine::ui::Text>> TxtKeys;
  /// What happened last, or what to do now.
  engine::Handle<engine::ui::Text> TxtStatus;

  /// Opens the popup with the current keys.
  void Show();
  /// Closes the popup; a change waiting for its key is dropped.
  void Hide();
  /// Waits for the next key for `action`.
  void OnClickChange(DriveAction action);
  /// Every action back to its default key.
  void OnClickDefaults();
  /// Takes the awaited key.
  void Update() override;

  /// Builds the popup's node tree "PopupKeyBinding" under `canvas`, wired to a new PopupKeyBinding.
  static PopupKeyBinding& Create(engine::GameObject* canvas);

private:
  void Refresh();
  void Status(const std::string& text);
  std::optional<DriveAction> _waiting;
  bool _armed = false;  // the press that asked for a key is not the key
};
