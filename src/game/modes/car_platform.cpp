#include "game/modes/car_platform.hpp"

#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"

namespace {
bool IsMarker(const engine::ContactInfo& c) { return c.CompareTag(Tags::ChipTop) || c.CompareTag(Tags::ChipBottom); }
}  // namespace

void CarPlatform::Init() {
  GearBox* gear = GearBox::InstanceIfExists();
  if (!gear || _listening) return;
  _listening = true;
  gear->GearNCallback.push_back([h = GetHandle<CarPlatform>()] {
    if (CarPlatform* self = h.Get()) self->OnGearN();
  });
}

void CarPlatform::InitAll() {
  for (CarPlatform* p : engine::Engine::Get().FindObjectsOfType<CarPlatform>()) p->Init();
}

void CarPlatform::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!IsMarker(contact)) return;
  if (++_num >= 2) Attach();
}

void CarPlatform::OnTriggerExit(const engine::ContactInfo& contact) {
  if (!IsMarker(contact)) return;
  _num = 0;
  Detach();
  StopCoroutine("StartLater");
}

void CarPlatform::OnGearN() {
  if (_num <= 1) return;
  Attach();
  RestartCoroutine("StartLater", StartLater());
}

engine::Routine CarPlatform::StartLater() {
  co_await engine::WaitSeconds{StartDelay};
  if (engine::PathMover* p = Path.Get()) p->Play();
}

void CarPlatform::Attach() {
  _carrying = true;
  _last = transform().position();
}

void CarPlatform::Detach() { _carrying = false; }

void CarPlatform::Update() {
  // The car rides along: it moves by as much as the platform did since the last frame.
  const engine::Vec3 now = transform().position();
  if (_carrying)
    if (Cars* car = GameRun::CurrentCar())
      if (now != _last) car->transform().SetPosition(car->transform().position() + (now - _last));
  _last = now;
}
