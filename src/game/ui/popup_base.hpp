#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

/// The hidden and shown placement of a popup's panel: scale (Scale type) or local position (Position type).
struct TweenStats {
  /// Hidden: where the show animation starts and the hide animation ends.
  engine::Vec3 From{0.0f};
  /// Shown.
  engine::Vec3 To{1.0f};
};

/// The coming and going of a dialog: a full-screen dimmer and a panel that scales or slides in and out.
/// Its animations run in real time, so a popup opened over a paused game (time scale 0) still opens.
class PopupBase : public Toval::ComponentBase {
public:
  /// The dialog panel that is animated.
  engine::Handle<engine::GameObject> PanelMain;
  /// The full-screen dimmer behind the panel.
  engine::Handle<engine::GameObject> Fade;
  CarEnum::PopupTweenType TweenType = CarEnum::PopupTweenType::Scale;
  /// Seconds of the show and of the hide animation.
  float Time = 0.25f;
  TweenStats Stats;
  /// Easing of both animations; empty uses an out-back ease.
  engine::AnimationCurve Curve;

  /// Makes the dimmer and panel visible and plays the show animation from `From`.
  void Show();
  /// Plays the hide animation back to `From` from wherever the panel is, then hides both.
  void Hide();
  /// Hides the dimmer and panel at once.
  void Exit();
  /// Whether the dimmer or the panel is visible (a hide still running counts as shown).
  bool IsShown() const;
  bool WantsUpdate() const override { return false; }
  /// Joins the registry of shown popups under its object's name.
  void Awake() override;
  void OnDestroy() override;

private:
  void SetVisible(bool visible);
  /// Starts the animation of the panel towards `target`; `done` runs at its end.
  void Animate(const engine::Vec3& target, std::function<void()> done);
  engine::Tween _tween;
};
