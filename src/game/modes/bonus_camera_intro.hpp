#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The intro of a Bonus course: the level's intro panel with its play button over the view from
/// the intro camera, titled for the course; play starts the run.
class BonusCameraIntro : public Toval::SingletonGame<BonusCameraIntro> {
public:
  /// The intro panel with the play button (shared with the Parking intro).
  engine::Handle<engine::GameObject> Panel;
  /// The intro camera.
  engine::Handle<engine::GameObject> CameraIntro;
  /// The driving interface.
  engine::Handle<engine::GameObject> CanvasUI;
  /// The camera controls.
  engine::Handle<engine::GameObject> CameraControllerUI;

  /// Level build: the panel, titled for the course, and the intro camera shown.
  void Init();
  /// The play button.
  void OnClickPlay();
  /// Starts the run: driving interface, the course, camera, gear box; the intro goes.
  void PlayLicense();

  bool WantsUpdate() const override { return false; }
};
