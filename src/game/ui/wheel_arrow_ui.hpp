#pragma once
#include "game/framework/component_base.hpp"

/// The fixed pointer over the lucky wheel: it ticks and kicks each time a border between two faces
/// passes under it.
class WheelArrowUI : public Toval::ComponentBase {
public:
  /// Degrees between two borders (eight faces).
  static constexpr float FaceDegrees = 45.0f;

  /// Follows the wheel to `angle` degrees; a border passed plays the tick.
  void Follow(float angle);
  /// Starts counting borders from `angle` without a tick.
  void Reset(float angle);
  /// Borders passed since the last Reset.
  int Ticks() const { return _ticks; }
  bool WantsUpdate() const override { return false; }

private:
  long _border = 0;
  int _ticks = 0;
};
