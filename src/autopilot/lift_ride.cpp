/*
 * Steps through the ride by the gear the box reports, moving on at most one step a call, with gas
 * off and brake held even in Done.
 */
#include "autopilot/lift_ride.hpp"

#include "game/vehicle/gear_box.hpp"

namespace autopilot {

LiftRide::Step LiftRide::Tick(const LiftView::Lift& lift, HudControls& controls, const std::function<bool(int)>& tap) {
  controls.SetGas(false);
  controls.SetBrake(true);
  GearBox* gear = GearBox::InstanceIfExists();
  switch (_step) {
    case Step::Boarding:
      // The lift sets off 1 s after N, once both markers are on it.
      if (gear && gear->IsGearN()) _step = Step::Riding;
      else if (lift.CarAboard) tap(GearBox::PositionN);
      break;
    case Step::Riding:
      if (lift.Arrived && tap(GearBox::PositionD)) _step = Step::Leaving;
      break;
    case Step::Leaving:
      // A tap alone doesn't finish the ride: D is tapped again until the box shows it.
      if (gear && gear->IsGearD()) _step = Step::Done;
      else tap(GearBox::PositionD);
      break;
    case Step::Done: break;
  }
  return _step;
}

}  // namespace autopilot
