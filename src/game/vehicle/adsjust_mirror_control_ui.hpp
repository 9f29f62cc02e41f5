#pragma once
#include "game/framework/singleton_game.hpp"

struct MirrorCoordinate;
struct MirrorData;

/// The adjust panel's eight arrow buttons and its reset: each arrow turns one side mirror by one
/// degree, within 8 degrees of the car's default aim; the aim is saved per car in "mirrorConfig".
class AdsjustMirrorControlUI : public Toval::SingletonGame<AdsjustMirrorControlUI> {
public:
  /// Largest distance of an adjusted angle from the default, degrees.
  static constexpr float MaxOffset = 8.0f;
  /// One arrow press, degrees.
  static constexpr float Step = 1.0f;

  /// Left mirror: pan left (YL + 1), right (YL − 1), tilt up (XL − 1), down (XL + 1).
  void OnClick_ML_Left();
  void OnClick_ML_Right();
  void OnClick_ML_Up();
  void OnClick_ML_Down();
  /// Right mirror: the same on YR and XR.
  void OnClick_MR_Left();
  void OnClick_MR_Right();
  void OnClick_MR_Up();
  void OnClick_MR_Down();
  /// Back to the car's default aim.
  void OnClickDefault();
  /// The current car's record (looked up when the panel is first shown), nullptr without one.
  MirrorData* Data();

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

private:
  // Which angle of which mirror an arrow turns.
  enum class Angle { XL, YL, XR, YR };
  void Adjust(Angle angle, float delta);
  bool _lookedUp = false;
  int _carId = -1;
};
