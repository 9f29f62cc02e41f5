/*
 * Pointer and key presses end in the same two handlers, which turn the current car's head pivot to
 * Value or back to 0; without a car or pivot just the held flag changes.
 */
#include "game/vehicle/touch_car_interior_camera_view.hpp"

#include "engine/engine.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/driver_front_pivot.hpp"

namespace {
DriverFrontPivot* Pivot() {
  Cars* car = GameRun::CurrentCar();
  return car ? car->DriverFrontPivot.Get() : nullptr;
}
}  // namespace

void TouchCarInteriorCameraView::OnClickViewDown() {
  _held = true;
  if (DriverFrontPivot* p = Pivot()) p->Set(Value, true);
}

void TouchCarInteriorCameraView::OnClickViewUp() {
  _held = false;
  if (DriverFrontPivot* p = Pivot()) p->Set(0, false);
}

void TouchCarInteriorCameraView::Update() {
  if (!Key) return;
  const bool down = KeyBindings::IsHeld(*Key);
  // Acts on changes alone: an idle key must not release a button held by a pointer on every frame.
  if (down == _keyHeld) return;
  _keyHeld = down;
  down ? OnClickViewDown() : OnClickViewUp();
}

// Clearing _keyHeld makes a key still down after re-enabling count as a new press.
void TouchCarInteriorCameraView::OnDisable() {
  // Leaving the driver's seat while a button is held must not leave the head turned for good.
  _keyHeld = false;
  if (_held) OnClickViewUp();
}
