#pragma once
#include "engine/handle.hpp"
#include "game/data/kest_config.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
class PopupBase;

/// The rename popup of one favourite: its level, its name and a text field for the new name.
class PopupFavoriteInfo : public Toval::SingletonGame<PopupFavoriteInfo> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// "FAVORITE LEVEL " + the level.
  engine::Handle<engine::ui::Text> TxtTitle;
  /// "NAME: " + the name.
  engine::Handle<engine::ui::Text> TxtName;
  /// The new name, starting with the current one.
  engine::Handle<engine::ui::InputField> Input;
  /// The favourite shown.
  FavoriteOwner Owner;

  /// Opens the popup on favourite `owner`.
  void Show(const FavoriteOwner& owner);
  /// Stores the field's text as the name (any text, also empty), refreshes the list and closes.
  void OnClickUpdateName();
  /// Closes without renaming.
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Most characters a name may have, so it fits its slot.
  static constexpr int NameLimit = 18;
  /// Builds the popup's node tree "PopupFavoriteInfo" under `canvas`, wired to a new PopupFavoriteInfo.
  static PopupFavoriteInfo& Create(engine::GameObject* canvas);
};
