#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The intro of a Parking level: a panel with the play button over a view of the level from the
/// intro camera; the play button starts the run.
class ParkingCameraIntro : public Toval::SingletonGame<ParkingCameraIntro> {
public:
  /// The intro panel with the play button.
  engine::Handle<engine::GameObject> Panel;
  /// The intro camera.
  engine::Handle<engine::GameObject> CameraIntro;
  /// The driving interface.
  engine::Handle<engine::GameObject> CanvasUI;
  /// The camera controls.
  engine::Handle<engine::GameObject> CameraControllerUI;
  /// The hint shown in the intro of Parking level 3.
  engine::Handle<engine::GameObject> Level3Tut;
  /// The level whose intro shows Level3Tut.
  static constexpr int HintLevel = 3;

  /// Level build: panel and intro camera shown (and the hint on level 3).
  void Init();
  /// The play button.
  void OnClickPlay();
  /// Starts the run: driving interface, bays, camera, gear box; the intro goes; the state is Play.
  void PlayParking();
  /// The run was started from the intro.
  bool IsPlayed() const { return _played; }

  bool WantsUpdate() const override { return false; }

private:
  bool _played = false;
};
