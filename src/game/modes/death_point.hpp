#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

/// A death zone (water, a drop): the car's volume entering it loses the run.
class DeathPoint : public Toval::ComponentBase {
public:
  /// The zone's own volume drawn while designing; hidden when the level starts.
  engine::Handle<engine::GameObject> Mesh;

  void Start() override;
  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
