#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class VodidLotManager;

/// The start of a city run: there is no intro panel to confirm, the run starts at once.
class VodidCameraIntro : public Toval::SingletonGame<VodidCameraIntro> {
public:
  /// The intro camera, hidden when the run starts.
  engine::Handle<engine::GameObject> CameraIntro;
  /// The driving interface.
  engine::Handle<engine::GameObject> CanvasUI;
  /// The camera controls.
  engine::Handle<engine::GameObject> CameraControllerUI;

  /// Shows the driving interface and starts the run (the city's fares, the camera, the gear box).
  void Init(VodidLotManager& manager);

  bool WantsUpdate() const override { return false; }
};
