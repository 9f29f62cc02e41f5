#pragma once
#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

/// A spot where the car must show a turn signal: the car's front entering without the right
/// signal on breaks the rule (the hazard lights do not count).
class SignalCheck : public Toval::ComponentBase {
public:
  /// The painted marker, hidden once the check starts.
  engine::Handle<engine::GameObject> Mesh;
  /// The signal the car must show here.
  CarEnum::SignalLightType LightType = CarEnum::SignalLightType::Left;

  void Start() override;
  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
