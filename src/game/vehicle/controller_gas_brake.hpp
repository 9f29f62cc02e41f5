#pragma once
#include <functional>
#include <vector>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

/// The gas and brake pedals: the brake replaces the throttle by a full brake; the gas pedal
/// switches the car to its gas-held drive profile (in D and R the throttle is always on).
class ControllerGasBrake : public Toval::ComponentBase {
public:
  std::vector<std::function<void()>> BrakeCallback;
  std::vector<std::function<void()>> BrakeReleaseCallback;
  std::vector<std::function<void()>> ThrottleCallback;
  std::vector<std::function<void()>> ThrottleReleaseCallback;
  /// The pedal images; keys work the pedals only while these are shown (may be empty).
  engine::Handle<engine::GameObject> GasPedal, BrakePedal;

  void ThrottleDown();
  void ThrottleUp();
  void BrakeDown();
  void BrakeUp();
  /// Halts the car (throttle 0, brake 1) without touching the pedal state or the lights.
  void StopCar();
  bool IsHeldGas() const;
  bool IsHeldBrake() const;

  void Update() override;

private:
  bool KeysLive() const;
  bool _brakeKey = false, _gasKey = false;
};
