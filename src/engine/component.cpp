/*
 * Keeps a component's cached active state in step with its own flag, its destruction and its scene
 * object's hierarchy, and reports each change to the engine. Routines go to the engine's scheduler
 * with this component as owner, which lets them be stopped by name or all together.
 */
#include "engine/component.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::Name() const { return _gameObject->name; }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->tag == tag; }

void Component::RefreshActive() {
  SetActiveAndEnabled(_enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy());
}

void Component::SetActiveAndEnabled(bool now) {
  // The engine adds or subtracts one per report, so reporting an unchanged state would upset its
  // count of components waiting to start.
  if (now == _activeAndEnabled) return;
  _activeAndEnabled = now;
  // Before registration there is no engine to tell; RegisterComponent counts the state the
  // component has by then.
  if (_engine) _engine->ActiveChanged(this);
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshActive();
  // Under an inactive object only the flag changes, since the effective state was false and stays
  // false.
  if (!_gameObject->activeInHierarchy()) return;
  if (enabled)
    _gameObject->ActivateComponent(*this);
  else
    _gameObject->DeactivateComponent(*this);
}

RoutineId Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string{}, std::move(routine)); }

RoutineId Component::StartCoroutine(const std::string& name, Routine routine) {
  // An inactive component cannot run routines, as a disabled one would lose them at once.
  if (!IsActiveAndEnabled()) return {};
  return Engine::Get().routines().Start(std::move(routine), this, name);
}

RoutineId Component::RestartCoroutine(const std::string& name, Routine routine) {
  // Stopping comes before the activity check in StartCoroutine, so on an inactive component the
  // old routine is still stopped and an empty id returned.
  StopCoroutine(name);
  return StartCoroutine(name, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().routines().Stop(id); }
void Component::StopCoroutine(const std::string& name) { Engine::Get().routines().StopByName(this, name); }
void Component::StopAllCoroutines() { Engine::Get().routines().StopAll(this); }
bool Component::IsCoroutineRunning(const std::string& name) const {
  return Engine::Get().routines().IsRunning(this, name);
}

}  // namespace engine
