#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
class PopupBase;
class SettingBase;

/// The settings popup: every driving, HUD and sound setting as a row of choices, opened from the
/// menu and from the pause popup. Each change is stored at once; in a level the car and the HUD
/// re-read it through SettingCallback.
class PopupSetting : public Toval::SingletonGame<PopupSetting> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The rows, in display order.
  std::vector<engine::Handle<SettingBase>> SettingList;

  /// Opens the popup and brings every row up to date.
  void Show();
  /// Closes the popup (a back-fill interstitial may show, under its capping).
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupSetting" under `canvas`, wired to a new PopupSetting.
  static PopupSetting& Create(engine::GameObject* canvas);
};
