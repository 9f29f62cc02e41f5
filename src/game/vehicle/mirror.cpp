/*
 * Keeps two things in step: the mirror images on the HUD and the mirror cameras of the current
 * car. Gear changes lead to Hide or ShowRearBack, and both do nothing in the driver's seat, so
 * shifting there leaves the full set showing. Setting changes go through ApplySetting, which picks
 * the view from the seat and the gear.
 */
#include "game/vehicle/mirror.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/data/game_context.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_camera.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/gear_box.hpp"

CarCamera* Mirror::Cameras() {
  Cars* car = GameRun::CurrentCar();
  return car ? car->CCamera.Get() : nullptr;
}

bool Mirror::InDriverSeat() {
  GameRun* gm = GameRun::Current();
  ControllerCamera* cam = gm ? gm->C_Camera.Get() : nullptr;
  return cam && cam->IsAttackTo();
}

void Mirror::ShowImages(bool back, bool left, bool right) {
  if (auto* o = MirrorBack.Get()) o->SetActive(back);
  if (auto* o = MirrorLeft.Get()) o->SetActive(left);
  if (auto* o = MirrorRight.Get()) o->SetActive(right);
}

void Mirror::Start() {
  Hide();
  // The rear mirror follows the lever: shown in R, hidden in every other gear.
  if (GearBox* gear = GearBox::InstanceIfExists()) {
    // The gear box keeps these callbacks, so they hold a handle and do nothing once it no longer
    // resolves.
    auto h = GetHandle<Mirror>();
    auto hide = [h] {
      if (auto* m = h.Get()) m->Hide();
    };
    gear->GearPCallback.push_back(hide);
    gear->GearNCallback.push_back(hide);
    gear->GearDCallback.push_back(hide);
    gear->GearRCallback.push_back([h] {
      if (auto* m = h.Get()) m->ShowRearBack();
    });
  }
  ApplySetting();
  ApplySettingControls();
  if (auto* cb = SettingCallback::Instance()) {
    auto h = GetHandle<Mirror>();
    cb->SettingCar_Callback.push_back([h] {
      if (auto* m = h.Get()) m->ApplySetting();
    });
    cb->SettingControl_Callback.push_back([h] {
      if (auto* m = h.Get()) m->ApplySettingControls();
    });
  }
}

void Mirror::Hide() {
  if (InDriverSeat()) return;
  ShowImages(false, false, false);
  if (CarCamera* c = Cameras()) c->Hide();
}

void Mirror::ShowRearBack() {
  if (InDriverSeat() || !SettingPref::IsMirrorOn()) return;
  // ShowImages sets all three images anyway; this call is for the cameras, which are reset before
  // the rear one is asked for.
  Hide();
  ShowImages(true, false, false);
  if (CarCamera* c = Cameras()) c->ShowRearBack();
}

void Mirror::ShowAll() {
  if (!SettingPref::IsMirrorOn()) return;
  // In the driver's seat this returns at once, so the cameras go to ShowAll without a reset.
  Hide();
  ShowImages(true, true, true);
  if (CarCamera* c = Cameras()) c->ShowAll();
}

// Has to run once the driver's-seat view is off: while InDriverSeat still holds, both branches
// return without changing anything.
void Mirror::HideFromAttackTo() {
  GearBox* gear = GearBox::InstanceIfExists();
  if (gear && gear->IsGearR())
    ShowRearBack();
  else
    Hide();
}

void Mirror::ApplySetting() {
  // Switching off goes round Hide, which would refuse in the driver's seat and leave the mirrors
  // on.
  if (!SettingPref::IsMirrorOn()) {
    ShowImages(false, false, false);
    if (CarCamera* c = Cameras()) c->Hide();
    return;
  }
  GameRun* gm = GameRun::Current();
  // With the setting on, mirrors are brought up only during play.
  if (!gm || gm->GameState != CarEnum::GameState::Play) return;
  if (InDriverSeat()) {
    ShowAll();
  } else if (GearBox* gear = GearBox::InstanceIfExists(); gear && gear->IsGearR()) {
    ShowRearBack();
  }
}

void Mirror::ApplySettingControls() {
  if (!GameContext::IsLicenseMode()) return;
  engine::GameObject* panel = Content.Get();
  auto* rt = panel ? panel->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rt) rt->anchoredPosition = engine::Vec2(SettingPref::ControlIndex() == 1 ? 77.0f : -77.0f, 297.0f);
}
