#pragma once
#include <cstdint>

#include "game/framework/component_base.hpp"

/// A parking sensor point: reports whether anything on its mask lies within its radius.
class CarSensor : public Toval::ComponentBase {
public:
  /// Physics layers that count as obstacles.
  std::uint32_t Mask = 0xffffffffu;
  /// Detection radius, metres.
  float Radius = 1.2f;

  bool IsDetect() const { return _isDetect; }
  /// Re-reads the sensor setting; a sensor switched off reports nothing.
  void ApplySetting();

  void Start() override;
  void Update() override;

private:
  bool _isDetect = false;
  bool _isSensorActive = false;
};
