#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class TrafficLight;

/// The stop line of a traffic light: the car's front crossing it while the light is red breaks the rule.
class TrafficLightCollide : public Toval::ComponentBase {
public:
  /// The light whose stop line this is.
  engine::Handle<TrafficLight> TrafficLightParent;

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
