#pragma once
#include "game/framework/component_base.hpp"

/// The finish zone of a driving test: the car's front entering it once every bay is passed wins.
class LicenseFinish : public Toval::ComponentBase {
public:
  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};
