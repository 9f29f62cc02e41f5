#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "game/data/car_models.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class Rigidbody;
class VehicleController;
}  // namespace physics

class CarCamera;
class CarEngine;
class CarSensor;
class DriverFrontPivot;
class VehicleAudio;
class VehicleVisualEffects;

/// The player's car: the hub the controls reach it through, and its crash rules.
class Cars : public Toval::ComponentBase {
public:
  /// Catalogue id of the car model.
  int Id = 0;
  /// Bubble shown while a shield runs.
  engine::Handle<engine::GameObject> ShieldEffect;
  /// Last pedal event (written only by the pedals).
  CarEnum::CarStatus CarStatus = CarEnum::CarStatus::Gas;
  engine::Handle<CarEngine> CEngine;
  engine::Handle<CarCamera> CCamera;
  engine::Handle<physics::VehicleController> Controller;
  engine::Handle<VehicleAudio> Audio;
  engine::Handle<physics::Rigidbody> CRigid;
  std::vector<engine::Handle<CarSensor>> CSensors;
  engine::Handle<VehicleVisualEffects> CVisualEffects;
  /// Front reference point ("PointParking/Head").
  engine::Handle<engine::GameObject> CarHead;
  engine::Handle<::DriverFrontPivot> DriverFrontPivot;
  /// Catalogue record of the model, looked up when the car starts (nullptr for an unknown id).
  const ::CarConfig* CarConfig = nullptr;

  /// Releases the car: no throttle, no brake.
  void Run();
  /// Holds the car: no throttle, full brake.
  void Stop();
  /// Continues the run after a crash.
  void Revive();
  /// Shows or hides the shield bubble.
  void ShieldVisible(bool visible);
  /// Adds `force` m/s of speed along the car's forward axis at once, whatever its mass.
  void ChangeForce(float force);
  /// Whether any parking sensor detects something.
  bool IsSensorDetect() const;
  /// The nearest of the sensors' proximities (0 nothing near … 3 very near).
  int SensorProximity() const;
  /// Applies the maximum steering angle setting.
  void ApplySetting();
  /// Length of the body's velocity, m/s.
  float Speed() const;
  /// Sets the vehicle controller's throttle (-1..1) and brake (0..1) inputs.
  void SetInputs(float throttle, float brake);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  void ReviveOrLose();
};
