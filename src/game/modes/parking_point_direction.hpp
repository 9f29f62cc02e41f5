#pragma once
#include "game/framework/component_base.hpp"

/// A bay's direction check: the car faces the right way while its front probe ("CarHead") stands in
/// this object's trigger.
class ParkingPointDirection : public Toval::ComponentBase {
public:
  /// The bay has no direction requirement: any heading counts.
  bool InActive = false;

  /// The car's front probe is inside the check's trigger.
  bool IsCorrect() const { return _isCorrect; }

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  void OnTriggerExit(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  bool _isCorrect = false;
};
