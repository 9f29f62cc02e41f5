/*
 * Finds the path mover on its own object and pauses it on the player's first hit or on request;
 * nothing here resumes it.
 */
#include "game/modes/car_ai.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"

void CarAI::FindPath() {
  if (!_path)
    if (auto* mover = gameObject().GetComponent<engine::PathMover>()) _path = mover->GetHandle<engine::PathMover>();
}

void CarAI::Start() { FindPath(); }

void CarAI::Stop() {
  // Looked up again because Stop may be called before Start has run; once found, the handle is
  // reused.
  FindPath();
  if (engine::PathMover* path = _path.Get()) path->Pause();
}

void CarAI::OnCollisionEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::Player) || _isAccident) return;
  _isAccident = true;
  Stop();
}

void CarAI::StopAll() {
  for (CarAI* car : engine::Engine::Get().FindObjectsOfType<CarAI>()) car->Stop();
}
