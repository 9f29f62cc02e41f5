#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/framework/singleton_game.hpp"

/// The tutorial's helpers on the first Parking levels: the dimming layer around the arrow's control
/// and the car stop when a bay turns green. Both act only on Parking (and Bonus) levels up to
/// LastGuidedLevel; License and City Taxi runs are never dimmed or stopped.
class TutorialManager : public Toval::SingletonGame<TutorialManager> {
public:
  /// The dimming layer (darkens everything but the arrow's control).
  engine::Handle<engine::GameObject> TutorialFade;
  /// The four dark bands of the layer around the clear hole: below, above, left and right of it.
  engine::Handle<engine::ui::RectTransform> FadeBottom, FadeTop, FadeLeft, FadeRight;
  /// Canvas units of clear room kept around the control.
  static constexpr float HoleMargin = 18.0f;
  /// The last Parking level with the dimming layer and the car stop.
  static constexpr int LastGuidedLevel = 3;

  /// Shows or hides the dimming layer (on guided levels only).
  void ShowTutorialFade(bool status);
  /// Halts the car through the pedals (on guided levels only).
  void TutorialStopCar();
  /// Leaves `control` (canvas units) clear and darkens the rest; `origin` is the layer's lower-left
  /// corner in canvas units.
  void FrameHole(const engine::ui::Rect& control, engine::Vec2 origin);
  /// Whether the current run is a guided one.
  static bool IsGuidedLevel();

  bool WantsUpdate() const override { return false; }
};
