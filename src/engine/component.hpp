#pragma once
#include <memory>
#include <string>

#include "engine/contact.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;

/// Base of everything attached to a scene object. Hooks run on the engine's main thread:
/// Awake once when first active, OnEnable/OnDisable on every change of active-and-enabled,
/// Start before the first Update, Update and LateUpdate every frame, OnDestroy at the end.
class Component : public std::enable_shared_from_this<Component> {
public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  /// Own enabled flag.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and its scene object active in the hierarchy (kept up to date on every change).
  bool IsActiveAndEnabled() const { return _activeAndEnabled; }
  bool IsDestroyed() const { return _destroyed; }
  const std::string& Name() const;
  bool CompareTag(const std::string& tag) const;

  /// Starts a routine owned by this component; it ends when the component is disabled or destroyed.
  RoutineId StartCoroutine(Routine routine);
  /// Starts a named routine (stoppable by name).
  RoutineId StartCoroutine(const std::string& name, Routine routine);
  /// Stops the routine of that name, if running, and starts this one under the name.
  RoutineId RestartCoroutine(const std::string& name, Routine routine);
  void StopCoroutine(RoutineId id);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(const std::string& name) const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  Handle<T> GetHandle() {
    return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const ContactInfo&) {}
  virtual void OnTriggerExit(const ContactInfo&) {}
  virtual void OnCollisionEnter(const ContactInfo&) {}
  virtual void OnCollisionExit(const ContactInfo&) {}

  /// Whether this component takes part in Update and LateUpdate (false saves the per-frame call);
  /// asked once, when the component is added. A class that overrides neither is left out anyway.
  virtual bool WantsUpdate() const { return true; }

private:
  friend class GameObject;
  friend class Engine;
  // Recomputes the cached active-and-enabled state from the flags and the object.
  void RefreshActive();
  // Sets the cached state, keeping the engine's count of components waiting to start.
  void SetActiveAndEnabled(bool now);

  GameObject* _gameObject = nullptr;
  Engine* _engine = nullptr;  // whose frame lists hold this component, once it is added
  bool _enabled = true;
  bool _activeAndEnabled = false;
  bool _wantsUpdate = true;
  // Whether the concrete class has its own Update / LateUpdate (set by AddComponent from the type).
  bool _hasUpdate = true;
  bool _hasLateUpdate = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
  bool _destroyed = false;
  std::size_t _slot = 0;       // index in the engine's list of every component
  std::size_t _frameSlot = 0;  // index in the engine's list of components still to start or updating
  std::size_t _lateSlot = 0;   // index in the engine's list of components with a LateUpdate
};

}  // namespace engine
