#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

/// The lighting a level starts with: the scene-wide ambient light and sky set to daylight when the
/// level object wakes (they are process-wide and the previous scene may have changed them). A night
/// level's manager then turns them off.
class LevelLighting : public engine::Component {
public:
  /// Ambient intensity of daylight.
  float AmbientIntensity = 1.0f;
  engine::Vec3 AmbientColor{0.55f, 0.6f, 0.7f};
  engine::Vec3 SkyColor{0.55f, 0.72f, 0.92f};

  /// Night: the scene's sun and the level's own go dark and the ambient light goes out, so only
  /// lamps and head lights shine.
  static void TurnNight();

  void Awake() override;
  bool WantsUpdate() const override { return false; }
};
