#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class VehicleController;
}

// Three bare controls for test scenes: they drive the scene's first vehicle directly, bypassing
// gears, drive profiles and callbacks, or only swap a picture.

/// Keeps the first vehicle controller of the scene for Gas and Brake.
class Controller : public Toval::ComponentBase {
public:
  /// The vehicle the bare pedals drive.
  static inline engine::Handle<physics::VehicleController> Vehicle;
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

/// A bare gas pedal: throttle 1 from its start and while pressed, 0 when released.
class Gas : public Toval::ComponentBase {
public:
  void ThrottleDown();
  void ThrottleUp();
  void Start() override { ThrottleDown(); }
  bool WantsUpdate() const override { return false; }
};

/// A bare brake pedal: brake 1 while pressed, 0 when released.
class Brake : public Toval::ComponentBase {
public:
  void BrakeDown();
  void BrakeUp();
  bool WantsUpdate() const override { return false; }
};

/// An engine button that only swaps its picture.
class EngineStartStop : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> EngineButton;
  std::string EngineStart = "engine_start";
  std::string EngineStop = "engine_stop";
  void OnClickStartStopEngine();
  bool WantsUpdate() const override { return false; }

private:
  bool _isStart = false;
};
