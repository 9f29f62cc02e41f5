#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

/// A traffic light on a post: red for TimeTraffic seconds, then green as long, and so on from the
/// start of the run. Its stop line (TrafficLightCollide) is where a red light counts.
class TrafficLight : public Toval::ComponentBase {
public:
  /// Seconds of each phase.
  int TimeTraffic = 5;
  /// The lit red lamp; the light is red while it is active.
  engine::Handle<engine::GameObject> RedLight;
  /// The lit green lamp.
  engine::Handle<engine::GameObject> GreenLight;

  /// Starts the phases: red now.
  void StartTraffic();
  bool IsRed() const;
  bool IsGreen() const;
  /// Starts every traffic light of the scene (a level's run start).
  static void StartAll();

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  void OnCollisionEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine Phases();
  void Show(bool red);
  void Touched(const engine::ContactInfo& contact) const;
};
