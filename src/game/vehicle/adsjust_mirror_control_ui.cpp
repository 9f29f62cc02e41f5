/*
 * Turns the arrow presses of the mirror panel into changes of the current car's mirror record.
 * Each handler calls Adjust with an angle and a signed step; Adjust limits the new value, aims the
 * live camera of that side and saves the configuration. OnClickDefault takes the same path with
 * the default aim.
 */
#include "game/vehicle/adsjust_mirror_control_ui.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/mirror_models.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_camera.hpp"
#include "game/vehicle/cars.hpp"

namespace {
CarCamera* Cameras() {
  Cars* car = GameRun::CurrentCar();
  return car ? car->CCamera.Get() : nullptr;
}
}  // namespace

void AdsjustMirrorControlUI::OnEnable() {
  // The car id is taken once. Without a car the flag stays false, so a later OnEnable or Data call
  // tries again.
  if (_lookedUp) return;
  Cars* car = GameRun::CurrentCar();
  if (!car) return;  // looked up again when shown with a car
  _lookedUp = true;
  _carId = car->Id;
  if (!MirrorModels::GetMirrorByCarId(_carId))
    engine::Log::Info("mirrors: car " + std::to_string(_carId) + " has no mirror record; its mirrors keep their aim");
}

MirrorData* AdsjustMirrorControlUI::Data() {
  if (!_lookedUp) OnEnable();
  // Looked up by id each time: the record list may be replaced while the panel lives.
  return _lookedUp ? MirrorModels::GetMirrorByCarId(_carId) : nullptr;
}

void AdsjustMirrorControlUI::Adjust(Angle angle, float delta) {
  MirrorData* d = Data();
  if (!d) return;
  if (!d->DefaultCoord) {
    engine::Log::Warning("mirrors: the record of car " + std::to_string(d->CarId) + " has no default aim; not adjusted");
    return;
  }
  // A record without a custom aim yet starts from the defaults.
  if (!d->CustomCoord) d->CustomCoord = *d->DefaultCoord;
  // A reference into the record itself, so the steps below change what is saved.
  MirrorCoordinate& c = *d->CustomCoord;
  const MirrorCoordinate& def = *d->DefaultCoord;
  // The limit is measured from the default, not from the last value: with a default of 10 and a
  // current 17.5, a press of +1 stops at 18, and further presses leave it there.
  auto step = [&](float& value, float base) { value = std::clamp(value + delta, base - MaxOffset, base + MaxOffset); };
  switch (angle) {
    case Angle::XL: step(c.XL, def.XL); break;
    case Angle::YL: step(c.YL, def.YL); break;
    case Angle::XR: step(c.XR, def.XR); break;
    case Angle::YR: step(c.YR, def.YR); break;
  }
  d->IsDefault = false;
  // The record is changed and saved even when no camera is there to turn.
  if (CarCamera* cams = Cameras()) {
    if (angle == Angle::XL || angle == Angle::YL)
      cams->AimLeft(c);
    else
      cams->AimRight(c);
  }
  KestSave::SaveMirrorConfig();
}

void AdsjustMirrorControlUI::OnClick_ML_Left() { Adjust(Angle::YL, Step); }
void AdsjustMirrorControlUI::OnClick_ML_Right() { Adjust(Angle::YL, -Step); }
void AdsjustMirrorControlUI::OnClick_ML_Up() { Adjust(Angle::XL, -Step); }
void AdsjustMirrorControlUI::OnClick_ML_Down() { Adjust(Angle::XL, Step); }
void AdsjustMirrorControlUI::OnClick_MR_Left() { Adjust(Angle::YR, Step); }
void AdsjustMirrorControlUI::OnClick_MR_Right() { Adjust(Angle::YR, -Step); }
void AdsjustMirrorControlUI::OnClick_MR_Up() { Adjust(Angle::XR, -Step); }
void AdsjustMirrorControlUI::OnClick_MR_Down() { Adjust(Angle::XR, Step); }

void AdsjustMirrorControlUI::OnClickDefault() {
  MirrorData* d = Data();
  if (!d || !d->DefaultCoord) return;
  d->IsDefault = true;
  // The custom aim is overwritten as well, so the next arrow press starts from the default and not
  // from the old adjustment.
  d->CustomCoord = *d->DefaultCoord;
  if (CarCamera* cams = Cameras()) cams->AimSides(*d->DefaultCoord);
  KestSave::SaveMirrorConfig();
}
