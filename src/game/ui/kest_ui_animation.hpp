#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class RectTransform;
}

/// A one-shot entrance animation of a UI element: a slide from `From` or a scale from `From` to `To`.
/// Plays when first started and, with IsOnEnable, every time the element is shown again.
class KestUIAnimation : public Toval::ComponentBase {
public:
  /// The element moved (Position) or scaled (Scale); the component sits on it.
  engine::Handle<engine::ui::RectTransform> MainRect;
  CarEnum::KestUIAnimationType Type = CarEnum::KestUIAnimationType::Scale;
  /// Seconds of the animation.
  float Time = 0.3f;
  /// Seconds before it starts.
  float TimeDelay = 0;
  /// Start: anchored position (x, y) for Position, scale for Scale.
  engine::Vec3 From{0.0f};
  /// End: local position for Position, scale for Scale.
  engine::Vec3 To{1.0f};
  /// Easing over the animation; empty uses an out-back ease.
  engine::AnimationCurve Curve;
  /// Plays again on every enable, not only at the first start.
  bool IsOnEnable = false;

  void Start() override;
  void OnEnable() override;
  /// Plays the animation from `From`.
  void Play();
  bool WantsUpdate() const override { return false; }

private:
  bool _started = false;
  engine::Tween _tween;
};
