#include "game/vehicle/car_camera.hpp"

#include "engine/game_object.hpp"
#include "game/data/kest_save.hpp"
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
  const auto& list = KestSave::MirrorConfig.MirrorDataList;
  if (!list) return;
  for (const MirrorData& d : *list) {
    if (d.CarId != carId) continue;
    const auto& coord = d.IsDefault ? d.DefaultCoord : d.CustomCoord;
    if (!coord) return;
    if (auto* c = CameraLeft.Get()) c->transform().SetLocalEulerAngles({coord->XL, coord->YL, coord->ZL});
    if (auto* c = CameraRight.Get()) c->transform().SetLocalEulerAngles({coord->XR, coord->YR, coord->ZR});
    return;
  }
}
