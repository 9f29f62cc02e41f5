/*
 * Counts the car's markers entering the platform's trigger and ties the car's body to the platform
 * from the second one on. Engaging N with both aboard starts the delayed departure, and the end of
 * the path releases the car. Init must run once the gear box exists, or N is never heard.
 */
#include "game/modes/car_platform.hpp"

#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "physics/rigidbody.hpp"

namespace {
bool IsMarker(const engine::ContactInfo& c) { return c.CompareTag(Tags::ChipTop) || c.CompareTag(Tags::ChipBottom); }
}  // namespace

void CarPlatform::Init() {
  GearBox* gear = GearBox::InstanceIfExists();
  if (!gear || _listening) return;
  _listening = true;
  // The callback holds a handle, not this, so it does nothing once the platform is gone.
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

// One marker leaving is enough to release the car and cancel a pending departure; StartLater
// itself does not check the count again.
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
  engine::PathMover* p = Path.Get();
  if (!p) co_return;
  // At the end of the ride the car stands on a still deck again: it drives off on its own wheels.
  p->Completed = [h = GetHandle<CarPlatform>()] {
    if (CarPlatform* self = h.Get()) self->Detach();
  };
  p->Play();
}

void CarPlatform::Attach() {
  // The car rides in the platform's frame: physics adds the platform's motion to the car's.
  _carrying = true;
  if (Cars* car = GameRun::CurrentCar())
    if (physics::Rigidbody* rb = car->CRigid.Get(); rb && rb->AttachedTo() != &gameObject()) rb->AttachTo(&gameObject());
}

void CarPlatform::Detach() {
  if (!_carrying) return;
  _carrying = false;
  // Releases the body only if it is still attached to this platform, leaving any other attachment
  // alone.
  if (Cars* car = GameRun::CurrentCar())
    if (physics::Rigidbody* rb = car->CRigid.Get(); rb && rb->AttachedTo() == &gameObject()) rb->Detach();
}
