#pragma once
#include "game/framework/component_base.hpp"

/// A speed pad: the car's front marker crossing it changes the car's speed along its forward axis
/// at once, and may slow the game down for a moment (the jump over a gap in slow motion).
class PlatformSpeed : public Toval::ComponentBase {
public:
  /// Velocity change, metres per second along the car's forward axis.
  float Force = 10.0f;
  bool IsSlowMotion = false;
  /// Game time scale during the slow motion.
  float Scale = 0.4f;
  /// Seconds before the slow motion starts (at once when 0 or less).
  float TimeBegin = 0.0f;
  /// Seconds the slow motion lasts.
  float TimeResume = 1.0f;

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
