#include "game/vehicle/car_camera.hpp"

#include "engine/game_object.hpp"
#include "game/data/mirror_models.hpp"
#include "game/vehicle/cars.hpp"

void CarCamera::Hide() { Show(false, false, false); }
void CarCamera::ShowRearBack() { Show(true, false, false); }
void CarCamera::ShowAll() { Show(true, true, true); }

void CarCamera::Show(bool back, bool left, bool right) {
  if (auto* c = CameraBack.Get()) c->SetEnabled(back);
  if (auto* c = CameraLeft.Get()) c->SetEnabled(left);
  if (auto* c = CameraRight.Get()) c->SetEnabled(right);
}

void CarCamera::Start() {
  if (auto* car = gameObject().GetComponentInParent<Cars>()) ApplyMirrorAim(car->Id);
}

void CarCamera::ApplyMirrorAim(int carId) {
  // A car without a record keeps the angles its template gave the cameras.
  const MirrorData* d = MirrorModels::GetMirrorByCarId(carId);
  if (const MirrorCoordinate* coord = d ? MirrorModels::ActiveCoord(*d) : nullptr) AimSides(*coord);
}

void CarCamera::AimSides(const MirrorCoordinate& c) {
  AimLeft(c);
  AimRight(c);
}

// The stored angles count from the mirror's mount, which is turned outwards by MountToe: a stored
// yaw of 180 (straight back) then shows the lane behind beside the car rather than its own flank.
void CarCamera::AimLeft(const MirrorCoordinate& c) {
  if (auto* cam = CameraLeft.Get()) cam->transform().SetLocalEulerAngles({c.XL, c.YL + MountToe, c.ZL});
}

void CarCamera::AimRight(const MirrorCoordinate& c) {
  if (auto* cam = CameraRight.Get()) cam->transform().SetLocalEulerAngles({c.XR, c.YR - MountToe, c.ZR});
}
