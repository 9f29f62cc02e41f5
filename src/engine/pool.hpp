#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/template_store.hpp"

namespace engine {

/// A named pool of reusable copies of templates. Its instances live under the pool's root object;
/// an instance is free while it is inactive. The pool belongs to the scene its root is in and goes
/// with it.
class Pool {
public:
  /// A pool named `name` whose instances live under `root` (PoolManager::Create makes them).
  Pool(std::string name, GameObject* root);

  /// The pool's name ("Pools").
  const std::string& Name() const { return _name; }
  /// The object the instances live under (nullptr once its scene is gone).
  GameObject* Root() const { return _root.Get(); }
  /// Whether the pool's root still exists.
  bool Valid() const;

  /// Takes a free instance of the template at `templatePath` (or builds a new one from the template
  /// store), places it at world `position` and `rotation` under `parent` (nullptr: the pool root)
  /// and activates it. nullptr, with a log line, when no such template exists.
  GameObject* Spawn(const std::string& templatePath, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                    GameObject* parent = nullptr);
  /// The same for a template given by reference.
  GameObject* Spawn(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                    GameObject* parent = nullptr);
  /// Returns a spawned instance at once: it is deactivated and moved back under the root. An
  /// inactive (already returned) instance is left alone, so returning twice is harmless.
  /// Returns whether it was returned now.
  bool Despawn(GameObject* instance);
  /// Returns it after `seconds` of game time (a time scale of 0 holds it), unless it has been
  /// returned and spawned again meanwhile.
  void Despawn(GameObject* instance, double seconds);
  /// Whether the object is an instance of this pool.
  bool Owns(const GameObject* instance) const;
  /// The instances out of the pool (active), in spawn order of their first creation.
  std::vector<GameObject*> LiveInstances() const;
  /// Instances waiting for reuse.
  std::size_t FreeCount() const;
  /// All instances the pool holds.
  std::size_t Size() const;
  /// Builds `count` free instances of a template ahead of use.
  void Prewarm(const TemplateRef& tmpl, int count);

  /// Carries out the delayed returns that are due (the pool manager calls it each frame).
  void Tick(Ticks now);

private:
  struct Instance {
    Handle<GameObject> Object;
    const void* Template = nullptr;
    std::uint64_t Spawn = 0;  // which spawn it is on; a delayed return names the spawn it is for
  };
  struct DelayedReturn {
    Handle<GameObject> Object;
    std::uint64_t Spawn = 0;
    Ticks Due = 0;
  };
  Instance* Find(const GameObject* object);
  const Instance* Find(const GameObject* object) const;
  void Prune();

  std::string _name;
  Handle<GameObject> _root;
  std::vector<Instance> _instances;
  std::map<const void*, TemplateRef> _templates;  // keeps every template in use alive
  std::vector<DelayedReturn> _delayed;
  std::uint64_t _spawns = 0;
};

/// The named pools of one engine ("Pools", "Pool_Sound", ...), created by scene set-up code.
class PoolManager {
public:
  static constexpr FramePhase kTickPhase = FramePhase::Routines;

  /// Use Install or Get; the engine's frame hook owns the manager.
  explicit PoolManager(Engine& engine) : _engine(engine) {}
  /// Installs the manager for `engine` (once; later calls return it).
  static PoolManager& Install(Engine& engine);
  /// The running engine's pool manager, installed on first use.
  static PoolManager& Get();
  /// The engine it belongs to.
  Engine& OwnerEngine() const { return _engine; }

  /// Creates the pool `name` with a root object of that name under `parent` (nullptr: a scene
  /// root, so the pool ends with the scene); returns the existing pool when it still exists.
  Pool& Create(const std::string& name, GameObject* parent = nullptr);
  /// The pool of that name, or nullptr (none made, or its scene is gone).
  Pool* Find(const std::string& name);
  /// Whether the pool of that name exists.
  bool Has(const std::string& name) { return Find(name) != nullptr; }
  /// Names of the existing pools, sorted.
  std::vector<std::string> Names();
  /// Delayed returns (the frame hook calls it).
  void Tick();

private:
  void Prune();
  Engine& _engine;
  std::map<std::string, std::unique_ptr<Pool>> _pools;
};

}  // namespace engine
