/*
 * Drives a pedestrian through two states, walking and hit. While walking, Update feeds the
 * distance covered to the figure; a hit by the player stops the path, hands the body to physics
 * and schedules both the push and the removal.
 */
#include "game/modes/human_ai.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/modes/pedestrian_figure.hpp"
#include "game/modes/traffic_sounds.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"

void HumanAI::Start() {
  if (auto* mover = gameObject().GetComponent<engine::PathMover>()) _path = mover->GetHandle<engine::PathMover>();
  if (auto* rb = gameObject().GetComponent<physics::Rigidbody>()) _rigid = rb->GetHandle<physics::Rigidbody>();
  // Without this the first Update would measure a stride from the world origin.
  _last = transform().position();
  _isWalking = true;
}

void HumanAI::Update() {
  const engine::Vec3 now = transform().position();
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  if (_isWalking && dt > 0.0f) {
    // Height is left out. Moving 0.03 m in 0.02 s gives a walk speed of 1.5 m/s.
    const float metres = glm::length(engine::Vec2(now.x - _last.x, now.z - _last.z));
    if (PedestrianFigure* f = Figure.Get()) f->Walk(metres, metres / dt);
  }
  _last = now;
  // The hit sets 1, the next Update brings it to 0 and pushes, and after that the test fails, so
  // the push happens once.
  if (_pushIn > 0 && --_pushIn == 0)
    if (physics::Rigidbody* rb = _rigid.Get()) {
      rb->AddForce(transform().forward() * kPush, physics::ForceMode::VelocityChange);
      // A body thrown by a bumper turns over: spin it about its own right axis.
      rb->SetAngularVelocity(transform().right() * 6.0f + transform().up() * 1.5f);
    }
}

void HumanAI::OnCollisionEnter(const engine::ContactInfo& contact) {
  // Later contacts are ignored, so the scream and the removal wait are not started twice.
  if (_isDead || !contact.CompareTag(Tags::Player)) return;
  const TrafficSounds& sounds = TrafficSounds::Get();
  if (const auto& scream = Gender == CarEnum::HumanGender::FeMale ? sounds.ScreamWoman : sounds.ScreamMan) scream();
  _isWalking = false;
  _isDead = true;
  // The path must stop first, or it would go on moving a body that physics now owns.
  if (engine::PathMover* path = _path.Get()) path->Pause();
  if (PedestrianFigure* f = Figure.Get()) f->Fall();
  // No second crash from the falling body: it stops counting as a pedestrian.
  for (physics::Collider* c : gameObject().GetComponentsInChildren<physics::Collider>()) c->gameObject().tag = "Untagged";
  if (physics::Rigidbody* rb = _rigid.Get()) {
    rb->Type = physics::BodyType::Dynamic;
    rb->Refresh();
    _pushIn = 1;
  }
  RestartCoroutine("Remove", RemoveLater());
}

engine::Routine HumanAI::RemoveLater() {
  co_await engine::WaitSeconds{static_cast<double>(kRemoveAfter)};
  gameObject().SetActive(false);
}
