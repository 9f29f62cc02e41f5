#pragma once
#include "autopilot/hud_controls.hpp"
#include "autopilot/lift_view.hpp"

#include <functional>

namespace autopilot {

/// The ride on a lift once the car stands on it, as a player does it: the brake held, N as soon
/// as both of the car's markers are aboard, and D once the lift has arrived. The Bonus and the
/// Parking drivers ride their lifts with it.
class LiftRide {
public:
  /// Where the ride stands.
  enum class Step { Boarding, Riding, Leaving, Done };

  /// One frame of the ride on `lift`. The lever is tapped through `tap`, which is false while
  /// the last tap settles. Returns the step it is at after this frame.
  Step Tick(const LiftView::Lift& lift, HudControls& controls, const std::function<bool(int)>& tap);
  /// The step it is at.
  Step Current() const { return _step; }
  /// Ready for the next lift.
  void Reset() { _step = Step::Boarding; }

private:
  Step _step = Step::Boarding;
};

}  // namespace autopilot
