#pragma once
#include <array>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

/// The jointed body of a pedestrian (head, torso, arms and legs on shoulder and hip joints),
/// posed by code: a walk cycle whose steps match the ground speed, standing, or sprawled after a
/// fall. About 1.75 m tall (a woman 1.65 m), facing +z, feet at the origin.
class PedestrianFigure : public Toval::ComponentBase {
public:
  /// Metres covered by one step; two steps make one cycle of the limbs.
  static constexpr float kStepLength = 0.7f;
  /// Hip swing at a brisk walk (1.4 m/s), degrees; slower walks swing less.
  static constexpr float kHipSwing = 28.0f;

  /// Hip joints (left, right) and shoulder joints (left, right); each limb hangs along the
  /// joint's -y and swings about the joint's x.
  std::array<engine::Handle<engine::GameObject>, 2> Hips, Shoulders;
  /// The upper body, which bobs with each step.
  engine::Handle<engine::GameObject> Body;

  /// Advances the cycle by `metres` walked at `speed` m/s (0 stands still).
  void Walk(float metres, float speed);
  /// Arms flung up and legs apart: the body after a hit.
  void Fall();
  /// Where in the cycle the limbs are, radians (one cycle is two steps).
  float Phase() const { return _phase; }
  /// The hip swing of the last pose, degrees (positive: left leg forward).
  float HipAngle() const { return _hipAngle; }

  bool WantsUpdate() const override { return false; }

private:
  void Pose(float hip, float shoulder, float bob);
  float _phase = 0.0f;
  float _hipAngle = 0.0f;
};

/// Builds a pedestrian of `gender` under `parent`, dressed in one of a few outfits (`look` picks
/// it), and returns its figure.
PedestrianFigure& BuildPedestrianFigure(engine::GameObject* parent, CarEnum::HumanGender gender, int look);
