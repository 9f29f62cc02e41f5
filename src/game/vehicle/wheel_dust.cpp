/*
 * Attaches an emitter to each rear wheel given and drives both from one value, the part of the
 * body's velocity along the car's right axis. Driving straight therefore raises no dust at any
 * speed.
 */
#include "game/vehicle/wheel_dust.hpp"

#include "engine/game_object.hpp"
#include "game/framework/effect_looks.hpp"
#include "physics/rigidbody.hpp"

#include <cmath>

WheelDust* WheelDust::Add(engine::GameObject* car, engine::GameObject* rearLeft, engine::GameObject* rearRight) {
  auto* dust = car->AddComponent<WheelDust>();
  engine::GameObject* wheels[] = {rearLeft, rearRight};
  for (int i = 0; i < 2; ++i) {
    // A missing wheel leaves its handle empty, and Update skips it.
    if (!wheels[i]) continue;
    engine::GameObject* at = engine::GameObject::Create("Dust", wheels[i]);
    dust->Emitters[i] = Toval::AddBurst(at, Toval::EffectLooks::Dust(), 0, 101u + 7u * static_cast<unsigned>(i))
                            ->GetHandle<engine::ParticleEmitter>();
  }
  return dust;
}

void WheelDust::Update() {
  // Looked up until found, so a body added after this component is still picked up.
  if (!_body.Get())
    if (auto* rb = gameObject().GetComponent<physics::Rigidbody>()) _body = rb->GetHandle<physics::Rigidbody>();
  const physics::Rigidbody* rb = _body.Get();
  const float sideways = rb ? std::fabs(glm::dot(rb->Velocity(), transform().right())) : 0.0f;
  for (auto& handle : Emitters)
    if (engine::ParticleEmitter* e = handle.Get()) {
      e->Emitting = sideways > SlideSpeed;
      // At 1.5 m/s the emitters are still off; sliding at 3 m/s gives a rate of 44.
      e->Rate = 20.0f + 8.0f * sideways;
    }
}
