#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The menu's main view with its bottom bar of buttons; registered as the screen "MenuMain".
class New_PanelBottom : public Toval::SingletonGame<New_PanelBottom> {
public:
  /// The main view (bottom bar and the buttons around the car).
  engine::Handle<engine::GameObject> Panel;

  void Awake() override;
  void OnDestroy() override;
  /// Closes the car panel, then shows the main view again.
  void Show();
  /// Hides the main view.
  void Hide();
  bool IsShown() const { return Panel && Panel->activeSelf(); }
  bool WantsUpdate() const override { return false; }
};
