#pragma once
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

/// A burst of glowing sparks: each time the effect is spawned its sparks fly out from the centre,
/// rise, fall and shrink away.
class FireworkBurst : public Toval::ComponentBase {
public:
  /// Metres the sparks fly out.
  float Radius = 2.2f;
  /// Seconds of the flight.
  float Seconds = 0.9f;

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};
