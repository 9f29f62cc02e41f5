#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/animation_curve.hpp"
#include "game/framework/singleton_game.hpp"

/// The level selection screen: a row of mode tabs over the Parking, License and Vodid screens.
class New_PanelPlay : public Toval::SingletonGame<New_PanelPlay> {
public:
  engine::Handle<engine::GameObject> Panel;
  /// The row of mode tabs.
  engine::Handle<engine::GameObject> GridMode;
  /// Easing of the tab row's slide.
  engine::AnimationCurve Curve;

  /// Joins the registry of screens as "MenuPlay".
  void Awake() override;
  void OnDestroy() override;
  /// Opens the screen on the Parking grid.
  void Show();
  /// Closes the screen and its three mode screens.
  void Hide();
  void OnClickParkingMode();
  void OnClickLicenseMode();
  void OnClickVodidMode();
  bool IsShown() const { return Panel && Panel->activeSelf(); }
  bool WantsUpdate() const override { return false; }
};
