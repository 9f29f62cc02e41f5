#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

/// The parking-sensor indicator: blinks and beeps at a fixed rate while a car sensor detects
/// something in D or R; shown only with the sensor setting on.
class SensorUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> SensorImage;
  std::string SpriteActive, SpriteCurrent;

  /// Starts or stops the beeping for a detection state.
  void CheckSensor(bool status);
  /// Re-reads the sensor setting, showing or hiding the indicator.
  void ApplySetting();
  bool IsBeeping() const { return _isCheck; }
  /// The lit indicator's colour for a proximity (1 green, 2 amber, 3 red; white for none).
  static engine::Vec4 ProximityColor(int proximity);

  void Start() override;
  void Update() override;

private:
  engine::Routine SensorColorRoutine();
  bool _isSensor = false;
  bool _isCheck = false;
  int _proximity = 0;
};
