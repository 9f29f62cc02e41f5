#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class PopupBase;

/// The loss popup of a License test: how the test went, the menu and the replay.
class PopupLicenseLose : public Toval::SingletonGame<PopupLicenseLose> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The test's score and time left.
  engine::Handle<engine::ui::Text> TxtStats;

  /// Opens the popup.
  void Show();
  void OnClickMenu();
  void OnClickReload();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupLicenseLose" under `canvas`, wired to a new PopupLicenseLose.
  static PopupLicenseLose& Create(engine::GameObject* canvas);
};
