#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"
#include "game/vehicle/car_lamp.hpp"

namespace physics {
class VehicleController;
}

/// The car's lamps, its visible wheels and its inner steering wheel; cancels a turn signal when
/// the steering wheel comes back from the turn.
class VehicleVisualEffects : public Toval::ComponentBase {
public:
  /// The steering wheel inside the car (optional); turned about its local y axis.
  engine::Handle<engine::GameObject> steeringWheel;
  /// Brake lamps.
  std::vector<engine::Handle<CarLamp>> LightList;
  /// Head lamps.
  std::vector<engine::Handle<CarLamp>> HeadLightList;
  /// Indicator lamps: 0 and 2 on the left, 1 and 3 on the right.
  std::vector<engine::Handle<CarLamp>> WarningList;
  /// The visible wheels front-left, front-right, rear-left, rear-right (optional).
  std::array<engine::Handle<engine::GameObject>, 4> WheelList;
  std::vector<std::function<void(bool)>> SignalLeftCallback;
  std::vector<std::function<void(bool)>> SignalRightCallback;
  std::vector<std::function<void(bool)>> HazardLightCallback;
  /// Run when the steering wheel cancels a signal.
  std::vector<std::function<void(CarEnum::SignalLightType)>> SignalReleaseCallback;

  void TurnBrakeLight(bool on);
  void TurnHeadLight(bool on);
  /// All four indicators on or off (hazard lights).
  void TurnWarningLight(bool status);
  void TurnSignalLeft(bool status);
  void TurnSignalRight(bool status);
  /// Lamps 0 and 2 on, lamp 1 off.
  bool IsSignalLeftOn() const;
  /// Lamps 1 and 3 on, lamp 0 off.
  bool IsSignalRightOn() const;
  bool IsBrakeLightOn() const;
  bool IsHeadLightOn() const;
  /// Stops every signal tick sound playing.
  void StopSoundSignal();
  /// Arms and fires the signal cancel from the steering-wheel output (every frame).
  void AutoReleaseSignal();

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

private:
  bool Lamp(std::size_t i) const;
  void SetLamp(std::size_t i, bool on);
  engine::Routine FlashBrakeLights();
  engine::Handle<physics::VehicleController> m_vehicle;
  bool _isSteeringWheelSignalOn = false;
};
