#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class PopupBase;
class DriverLicenseWinUI;

/// The loss popup of a License test: how the test went, the player's licence card, the menu and the
/// replay.
class PopupLicenseLose : public Toval::SingletonGame<PopupLicenseLose> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The test's score and time left.
  engine::Handle<engine::ui::Text> TxtStats;
  /// The player's licence card, sliding in under the stats.
  engine::Handle<DriverLicenseWinUI> DriverLicenseWin;

  /// Opens the popup.
  void Show();
  void OnClickMenu();
  void OnClickReload();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupLicenseLose" under `canvas`, wired to a new PopupLicenseLose.
  static PopupLicenseLose& Create(engine::GameObject* canvas);
};
