/*
 * Links bare pedals straight to one vehicle: Awake stores its handle in a static that both pedals
 * read, and a pedal does nothing while that is empty.
 */
#include "game/vehicle/simple_controls.hpp"

#include "engine/engine.hpp"
#include "physics/vehicle_controller.hpp"

void Controller::Awake() {
  ComponentBase::Awake();
  if (auto* vc = engine::Engine::Get().FindObjectOfType<physics::VehicleController>(true))
    Vehicle = vc->GetHandle<physics::VehicleController>();
}

void Gas::ThrottleDown() {
  if (auto* vc = Controller::Vehicle.Get()) vc->Throttle = 1;
}
void Gas::ThrottleUp() {
  if (auto* vc = Controller::Vehicle.Get()) vc->Throttle = 0;
}
void Brake::BrakeDown() {
  if (auto* vc = Controller::Vehicle.Get()) vc->Brake = 1;
}
void Brake::BrakeUp() {
  if (auto* vc = Controller::Vehicle.Get()) vc->Brake = 0;
}

void EngineStartStop::OnClickStartStopEngine() {
  // The flag's old value picks the picture: the first click shows EngineStart.
  if (auto* img = EngineButton.Get()) img->sprite = _isStart ? EngineStop : EngineStart;
  _isStart = !_isStart;
}
