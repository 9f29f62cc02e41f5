/*
 * Owns the scene tree and drives it frame by frame through hooks, component starts and updates,
 * routines, late updates and deferred work, in a fixed order. Shared pointers own the objects,
 * roots here and children in their parents, while the component lists hold raw pointers. A removed
 * component's entry is set to null and squeezed out later, so index loops survive changes made by
 * the code they call. Queued destruction and scene changes take effect near the end of the frame.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/log.hpp"

namespace engine {
namespace {
Engine* g_engine = nullptr;

// Reaching for the engine when none runs is a fault of the caller, never a state to carry on in:
// stop at once with the reason, on stderr even when the log is quiet.
[[noreturn]] void NoEngine() {
  constexpr const char* kReason = "Engine::Get() called with no engine running (ask Engine::Exists() first)";
  Log::Error(kReason);
  std::fprintf(stderr, "fatal: %s\n", kReason);
  std::abort();
}

std::map<std::string, SceneBuilder>& SceneRegistry() {
  // A function-local static, so scenes can be registered before an engine exists and stay
  // registered after one ends.
  static std::map<std::string, SceneBuilder> registry;
  return registry;
}
}  // namespace

Engine::Engine() { g_engine = this; }

Engine::~Engine() {
  // Runs while the global pointer is still set, so OnDestroy code can still reach Engine::Get(),
  // as the coroutine methods of Component do.
  DestroyAll();
  _routines.StopEverything();
  // A later engine may have taken over the pointer; only its current holder clears it.
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) [[unlikely]] NoEngine();
  return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { SceneRegistry()[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) { return SceneRegistry().count(name) > 0; }

// One name is held, so the last request before the deferred work wins.
void Engine::LoadScene(const std::string& name) { _pendingScene = name; }

void Engine::LoadSceneNow(const std::string& name) {
  // Drops a queued request, which would otherwise replace this scene at the end of the frame.
  _pendingScene.clear();
  ReplaceScene(name);
}

void Engine::ReplaceScene(const std::string& name) {
  // Looked up before anything is destroyed, so an unknown name leaves the current scene intact.
  auto it = SceneRegistry().find(name);
  if (it == SceneRegistry().end()) {
    Log::Error("scene \"" + name + "\" is not registered; staying in \"" + _activeScene + "\"");
    return;
  }
  // Iterates over a copy because DestroyNow erases each object from _roots.
  auto roots = _roots;
  for (auto& r : roots)
    if (!r->_persistent) DestroyNow(r.get());
  // Set before the builder runs, so that code already sees the new scene's name.
  _activeScene = name;
  it->second();
  // The copy lets a hook add or remove scene hooks during the loop; such changes count from the
  // next load.
  auto hooks = _sceneHooks;
  for (auto& [id, fn] : hooks) fn(name);
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
  auto obj = std::shared_ptr<GameObject>(new GameObject(name));
  GameObject* raw = obj.get();
  raw->_parent = parent;
  if (parent)
    parent->_children.push_back(std::move(obj));
  else
    _roots.push_back(std::move(obj));
  // A root made during a build is only remembered, and its activation waits for EndBuild. A child
  // takes its parent's current state instead.
  if (_building > 0 && !parent)
    _builtRoots.push_back(raw->weak_from_this());
  else
    raw->RefreshHierarchyActive(parent ? parent->_activeInHierarchy : true);
  return raw;
}

void Engine::EndBuild() {
  // Builds nest, and only the outermost end activates: with _building at 2, the first call leaves
  // 1 and returns.
  if (_building <= 0 || --_building > 0) return;
  // Taken out first, so a build begun by code that the activation runs collects its own roots.
  auto roots = std::move(_builtRoots);
  _builtRoots.clear();
  for (auto& w : roots)
    if (auto r = w.lock(); r && !r->_destroyed && !r->_parent) r->RefreshHierarchyActive(true);
}

GameObject* Engine::Find(std::string_view path, bool includeInactive) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& r : _roots) {
    // Roots may share a name, so the search goes on when one of them lacks the rest of the path or
    // holds only an inactive match.
    if (r->_destroyed || r->name != first) continue;
    GameObject* found = r->Find(rest);
    if (found && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

void Engine::Destroy(GameObject* object, double delaySeconds) {
  // The queues hold weak pointers, so an object that goes away before its turn is simply skipped.
  if (!object || object->_destroyed) return;
  if (delaySeconds > 0)
    _delayedDestroy.emplace_back(object->weak_from_this(), _time.GameTicks() + SecondsToTicks(delaySeconds));
  else
    _pendingDestroy.push_back(object->weak_from_this());
}

void Engine::DestroyAll() {
  auto roots = _roots;
  for (auto& r : roots) DestroyNow(r.get());
  _roots.clear();
  CompactComponentLists();
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroyed) return;
  _pendingComponentDestroy.push_back(component->weak_from_this());
}

void Engine::RegisterComponent(Component* c) {
  c->_engine = this;
  if (c->_activeAndEnabled) ++_startable;  // its state was set before it was ours to count
  c->_wantsUpdate = c->WantsUpdate() && (c->_hasUpdate || c->_hasLateUpdate);
  c->_slot = _components.size();
  _components.push_back(c);
  // Even a component without Update joins this list, because it still has to be started;
  // StartComponent takes it out afterwards.
  c->_frameSlot = _frameList.size();
  _frameList.push_back(c);
  _frameActive.push_back(c->_activeAndEnabled);
  if (c->_wantsUpdate && c->_hasLateUpdate) {
    c->_lateSlot = _lateList.size();
    _lateList.push_back(c);
  }
}

void Engine::UnregisterComponent(Component* c) {
  if (c->_slot < _components.size() && _components[c->_slot] == c) {
    // Set to null instead of erased, so the slots stored in other components and the indices of
    // running loops stay right until compaction.
    _components[c->_slot] = nullptr;
    _componentsDirty = true;
  }
  // The slot alone proves nothing: a component that never joined the late list still has slot 0,
  // which may belong to another one.
  if (c->_lateSlot < _lateList.size() && _lateList[c->_lateSlot] == c) {
    _lateList[c->_lateSlot] = nullptr;
    _componentsDirty = true;
  }
  LeaveFrameList(c);
}

void Engine::LeaveFrameList(Component* c) {
  if (c->_frameSlot < _frameList.size() && _frameList[c->_frameSlot] == c) {
    _frameList[c->_frameSlot] = nullptr;
    // The passes test this flag before reading the pointer, so clearing it is what keeps them off
    // the null entry.
    _frameActive[c->_frameSlot] = false;
    _componentsDirty = true;
  }
}

void Engine::ActiveChanged(Component* c) {
  // _startable counts components that are active but not yet started; started ones no longer
  // affect it.
  if (!c->_started) _startable += c->_activeAndEnabled ? 1 : -1;
  if (c->_frameSlot < _frameList.size() && _frameList[c->_frameSlot] == c) _frameActive[c->_frameSlot] = c->_activeAndEnabled;
}

void Engine::Compact(std::vector<Component*>& list, std::size_t Component::*slot) {
  std::erase(list, nullptr);
  // Erasing keeps the order but moves entries down: in [A, null, C], C goes from slot 2 to slot 1.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
}

void Engine::CompactComponentLists() {
  Compact(_components, &Component::_slot);
  std::size_t kept = 0;
  // The flags must be packed while the nulls still mark the gaps: [A, null, C] with flags 1, 0, 1
  // keeps 1, 1. Compacting _frameList first would lose that pairing.
  for (std::size_t i = 0; i < _frameList.size(); ++i)
    if (_frameList[i]) _frameActive[kept++] = _frameActive[i];
  _frameActive.resize(kept);
  Compact(_frameList, &Component::_frameSlot);
  Compact(_lateList, &Component::_lateSlot);
  _componentsDirty = false;
}

void Engine::StartComponent(Component* c) {
  // Marked and taken off the count before Start runs, so a Start that disables its own component
  // does not lower the count a second time.
  c->_started = true;
  if (c->_activeAndEnabled) --_startable;
  // A component without Update has nothing left to do in this list.
  if (!c->_wantsUpdate || !c->_hasUpdate) LeaveFrameList(c);
  c->Start();
}

std::size_t Engine::LiveComponentCount() const {
  return std::count_if(_components.begin(), _components.end(), [](Component* c) { return c != nullptr; });
}

void Engine::DetachFromParent(GameObject* object) {
  auto& list = object->_parent ? object->_parent->_children : _roots;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
  if (object->_destroyed) return;
  // Detaching drops the tree's owning pointer; this one keeps the object alive until the function
  // returns.
  auto keep = object->shared_from_this();
  // Disable the whole subtree first (OnDisable), then OnDestroy from the leaves up.
  object->_destroyed = true;
  object->RefreshHierarchyActive(false);
  // A copy, because each child erases itself from _children as it is destroyed.
  auto kids = object->_children;
  for (auto& ch : kids) DestroyNow(ch.get());
  for (auto& c : object->_components) {
    if (c->_destroyed) continue;
    c->_destroyed = true;
    c->RefreshActive();
    _routines.StopAll(c.get());
    // OnDestroy pairs with Awake, so a component that was never woken gets neither.
    if (c->_awoken) c->OnDestroy();
    UnregisterComponent(c.get());
  }
  DetachFromParent(object);
  object->_parent = nullptr;
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  // Held through a shared pointer, so RunHooks can keep the function alive while it runs, even if
  // its hook is removed.
  _hooks.push_back({_nextHook, phase, std::make_shared<const std::function<void()>>(std::move(fn))});
  return _nextHook++;
}

// Both kinds of hook draw ids from one counter, so an id matches in at most one of the two lists.
void Engine::RemoveHook(HookId id) {
  _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [&](auto& h) { return h.id == id; }), _hooks.end());
  _sceneHooks.erase(std::remove_if(_sceneHooks.begin(), _sceneHooks.end(), [&](auto& h) { return h.first == id; }),
                    _sceneHooks.end());
}

Engine::HookId Engine::AddSceneLoadedHook(std::function<void(const std::string&)> fn) {
  _sceneHooks.emplace_back(_nextHook, std::move(fn));
  return _nextHook++;
}

void Engine::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < _hooks.size(); ++i)
    if (_hooks[i].phase == phase) {
      const auto fn = _hooks[i].fn;  // a hook may remove itself
      (*fn)();
    }
}

// The frame list holds, in creation order, every component that has not started or that updates:
// the others would be skipped by each of these passes anyway. With none waiting to start, the
// first pass would start nothing.
void Engine::RunStartsAndUpdates() {
  if (_startable > 0)
    for (std::size_t i = 0; i < _frameList.size(); ++i) {
      if (!_frameActive[i]) continue;
      Component* c = _frameList[i];
      if (!c->_started) StartComponent(c);
    }
  // The size is read afresh on each turn, so components added by a Start or Update are reached in
  // this same pass. They are started here first, which keeps Start ahead of Update.
  for (std::size_t i = 0; i < _frameList.size(); ++i) {
    if (!_frameActive[i]) continue;
    Component* c = _frameList[i];
    if (!c->_started) {
      StartComponent(c);
      // Start may have disabled the component, in which case it gets no Update.
      if (!c->_activeAndEnabled) continue;
    }
    if (c->_wantsUpdate && c->_hasUpdate) c->Update();
  }
}

void Engine::RunLateUpdates() {
  for (std::size_t i = 0; i < _lateList.size(); ++i) {
    Component* c = _lateList[i];
    // A component activated after this frame's start pass has not started yet, so its LateUpdate
    // waits for a later frame.
    if (c && c->_started && c->_activeAndEnabled) c->LateUpdate();
  }
}

void Engine::DeferredWork() {
  // Due entries join the ordinary queue and are destroyed further down in this same call.
  for (auto& [weak, ticks] : _delayedDestroy)
    if (ticks <= _time.GameTicks())
      if (auto o = weak.lock()) _pendingDestroy.push_back(o);
  // Uses the same due test as the loop above, so each entry is handed over once; entries whose
  // object is already gone are dropped too.
  std::erase_if(_delayedDestroy, [&](auto& d) { return d.second <= _time.GameTicks() || d.first.expired(); });

  // Taken out first, so component removals requested by the OnDestroy calls below wait for the
  // next frame instead of changing the list being walked.
  auto comps = std::move(_pendingComponentDestroy);
  _pendingComponentDestroy.clear();
  for (auto& w : comps) {
    // This shared pointer keeps the component alive after it is erased from its object's list
    // below.
    auto c = w.lock();
    if (!c || c->_destroyed) continue;
    GameObject* go = c->_gameObject;
    go->DeactivateComponent(*c);
    c->_destroyed = true;
    c->RefreshActive();
    _routines.StopAll(c.get());
    if (c->_awoken) c->OnDestroy();
    UnregisterComponent(c.get());
    std::erase_if(go->_components, [&](auto& p) { return p == c; });
    ++go->_componentsVersion;
  }

  // Taken after the component removals, so an object queued by one of their OnDestroy calls still
  // goes this frame; one queued during DestroyNow waits for the next.
  auto objects = std::move(_pendingDestroy);
  _pendingDestroy.clear();
  for (auto& w : objects)
    if (auto o = w.lock()) DestroyNow(o.get());

  if (!_pendingScene.empty()) {
    std::string name = std::move(_pendingScene);
    // Cleared before the switch, so a LoadScene call from the builder or a scene hook is kept for
    // the next frame.
    _pendingScene.clear();
    ReplaceScene(name);
  }

  // Slots and indices shift here, which is why it waits until this frame's component passes are
  // over.
  if (_componentsDirty) CompactComponentLists();
}

void Engine::Frame(double realSeconds) {
  // Both clocks move before the first hook, so the whole frame works with one time.
  _time.Advance(realSeconds);
  _clock.Advance(realSeconds);
  RunHooks(FramePhase::Input);
  RunStartsAndUpdates();
  RunHooks(FramePhase::Update);
  _routines.Tick();
  RunHooks(FramePhase::Routines);
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::PhysicsEvents);
  RunLateUpdates();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  // Comes after rendering, so an object queued for destruction during the frame is still there for
  // the Render hooks.
  DeferredWork();
  RunHooks(FramePhase::Deferred);
  _input.EndFrame();
}

void Engine::RunSeconds(double seconds) {
  // Rounds to the nearest whole frame: 0.02 s is 1.2 frames, and 1.7 truncates to 1.
  const auto frames = static_cast<long>(seconds * 60.0 + 0.5);
  for (long i = 0; i < frames; ++i) Frame(1.0 / 60.0);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
  const auto frames = static_cast<long>(maxSeconds * 60.0 + 0.5);
  for (long i = 0; i < frames; ++i) {
    // Tested before each frame and once more after the last, so a condition that already holds
    // costs no frame and a limit of 0 still gets one test.
    if (predicate()) return true;
    Frame(1.0 / 60.0);
  }
  return predicate();
}

}  // namespace engine
