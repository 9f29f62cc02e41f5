#pragma once
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

/// A pooled effect that returns itself to the general pool `TimeDestroy` seconds after it is
/// spawned (enabled); disabling it earlier cancels the wait.
class Explosion : public Toval::ComponentBase {
public:
  /// Seconds the effect lives.
  float TimeDestroy = 1.5f;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine DestroyLater();
};
