#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/game_time.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"

namespace engine {

/// The steps of one frame, in order (docs/frame_order.md).
enum class FramePhase { Input, Update, Routines, Physics, PhysicsEvents, LateUpdate, Render, Deferred };

using SceneBuilder = std::function<void()>;

/// The running game: the scene, the frame loop, game time, routines, input, random source and clock.
/// One engine runs at a time; Engine::Get() reaches it.
class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; with none running it logs the fault and aborts (code that may run without
  /// one asks Exists() first).
  static Engine& Get();
  /// Whether an engine is running.
  static bool Exists();

  /// Runs one frame of `realSeconds` (1/60 s in headless runs).
  void Frame(double realSeconds = 1.0 / 60.0);
  /// Runs frames of 1/60 s until `seconds` of real time have passed.
  void RunSeconds(double seconds);
  /// Runs frames until the predicate holds or `maxSeconds` of real time pass; true when it held.
  bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

  Time& time() { return _time; }
  RoutineScheduler& routines() { return _routines; }
  Input& input() { return _input; }
  Random& random() { return _random; }
  Clock& clock() { return _clock; }

  // Scenes.
  /// Registers the code that builds a scene of that name.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  /// Replaces the whole scene with the named one at the end of the frame.
  void LoadScene(const std::string& name);
  /// Replaces the scene now (outside a frame: start-up and tests).
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return _activeScene; }
  bool SceneLoadPending() const { return !_pendingScene.empty(); }

  // Scene content.
  GameObject* CreateObject(const std::string& name, GameObject* parent);
  /// While building, new root objects wait inactive; EndBuild activates them in order, so every
  /// component's fields are set before its first activation, as a loaded scene file would have them.
  void BeginBuild() { ++_building; }
  void EndBuild();
  const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }
  /// Finds an active object by "/"-separated path from a root ("Canvas/PopupWin/ButtonNext").
  GameObject* Find(std::string_view path, bool includeInactive = false) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  void Destroy(GameObject* object, double delaySeconds = 0);
  /// Destroys every object now, persistent ones too (tear-down, before the systems the scene uses go).
  void DestroyAll();
  void Destroy(Component* component);

  // Systems of the other layers hook into the frame.
  using HookId = int;
  HookId AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(HookId id);
  /// Called after each scene load with the new scene's name.
  HookId AddSceneLoadedHook(std::function<void(const std::string&)> fn);

  std::size_t LiveComponentCount() const;

  /// This engine's one T, default-constructed on first use and destroyed with the engine
  /// (see engine/per_engine.hpp).
  template <typename T>
  T& Local();

private:
  friend class GameObject;
  friend class Component;
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void LeaveFrameList(Component* c);
  // Keeps the frame list's flag and the count of components waiting to start in step with c.
  void ActiveChanged(Component* c);
  static void Compact(std::vector<Component*>& list, std::size_t Component::*slot);
  void CompactComponentLists();
  void StartComponent(Component* c);
  void RunHooks(FramePhase phase);
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void DeferredWork();
  void DestroyNow(GameObject* object);
  void DetachFromParent(GameObject* object);
  void ReplaceScene(const std::string& name);

  // Declared first so that it goes last: hooks kept there may be called while the scene is torn down.
  std::unordered_map<std::type_index, std::shared_ptr<void>> _locals;
  Time _time;
  RoutineScheduler _routines{_time};
  Input _input;
  Random _random;
  Clock _clock;

  std::vector<std::shared_ptr<GameObject>> _roots;
  std::vector<Component*> _components;  // creation order; nullptr slots compacted at the end of a frame
  std::vector<Component*> _frameList;   // the same order: those not yet started and those that update
  std::vector<char> _frameActive;       // beside it, each one's active-and-enabled flag: most are off,
                                        // and a pass reads these without touching the components
  std::vector<Component*> _lateList;    // the same order: those with a LateUpdate
  bool _componentsDirty = false;        // a list has nullptr slots
  std::size_t _startable = 0;           // components not started that are active and enabled
  std::vector<std::weak_ptr<GameObject>> _pendingDestroy;
  std::vector<std::pair<std::weak_ptr<GameObject>, Ticks>> _delayedDestroy;
  std::vector<std::weak_ptr<Component>> _pendingComponentDestroy;
  std::string _activeScene;
  std::string _pendingScene;

  struct Hook {
    HookId id;
    FramePhase phase;
    std::shared_ptr<const std::function<void()>> fn;  // shared: a frame holds it without copying the function
  };
  std::vector<Hook> _hooks;
  std::vector<std::pair<HookId, std::function<void(const std::string&)>>> _sceneHooks;
  HookId _nextHook = 1;
  int _building = 0;
  std::vector<std::weak_ptr<GameObject>> _builtRoots;
};

template <typename T>
T& Engine::Local() {
  std::shared_ptr<void>& slot = _locals[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (auto& r : _roots)
    if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& r : _roots) r->AppendComponentsInChildren(out, includeInactive);
  return out;
}

}  // namespace engine
