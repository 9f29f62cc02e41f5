#pragma once
#include <vector>

#include "game/framework/component_base.hpp"
#include "game/vehicle/engine_config.hpp"

/// The car's engine: switches the vehicle-physics and vehicle-audio components on and off and
/// applies one of the two drive profiles. Every operation acts on the scene's current car.
class CarEngine : public Toval::ComponentBase {
public:
  /// Entry 0: gas released (creep); entry 1: gas held.
  std::vector<EngineConfig> EngineConfigList;

  /// Applies the gas-released profile.
  void SetEngineNoGas();
  /// Applies the gas-held profile.
  void SetEngineHasGas();
  /// Copies a profile into the current car's vehicle controller.
  void SetEngine(const EngineConfig& c);
  /// Plays the start sound, then enables the vehicle controller and the vehicle audio.
  void EngineStart();
  /// Disables both: no drive, brake or steering force; the engine note stops.
  void EngineStop();
  /// Whether both components are enabled.
  bool IsEngineStart() const;

  void Start() override;
  bool WantsUpdate() const override { return false; }
};
