#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class LicenseLot;

/// The fail zone of a test bay: the car's front touching it after the bay turned green but
/// before P passed it fails the test.
class LicensePointDeath : public Toval::ComponentBase {
public:
  /// The bay whose fail zone this is.
  engine::Handle<LicenseLot> Lot;

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
