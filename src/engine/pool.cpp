/*
 * Reuses deactivated instances of templates rather than creating new ones each time. Spawn takes
 * an inactive instance of the same template, or instantiates one, then places and wakes it;
 * Despawn deactivates it and moves it back under the root. Being inactive is what marks an
 * instance as free, so one switched off by other code can be handed out too. Delayed returns wait
 * in _delayed until Tick. PoolManager keeps pools by name, ticks them and drops those whose root
 * is gone.
 */
#include "engine/pool.hpp"

#include "engine/engine_service.hpp"
#include "engine/log.hpp"

#include <algorithm>

namespace engine {

Pool::Pool(std::string name, GameObject* root) : _name(std::move(name)), _root(root ? root->GetHandle() : nullptr) {}

bool Pool::Valid() const {
  GameObject* r = _root.Get();
  return r && !r->IsDestroyed();
}

// The pointer is good only until _instances next changes.
Pool::Instance* Pool::Find(const GameObject* object) {
  for (auto& i : _instances)
    if (i.Object.Get() == object) return &i;
  return nullptr;
}

const Pool::Instance* Pool::Find(const GameObject* object) const {
  return const_cast<Pool*>(this)->Find(object);
}

void Pool::Prune() {
  std::erase_if(_instances, [](const Instance& i) {
    GameObject* o = i.Object.Get();
    return !o || o->IsDestroyed();
  });
}

GameObject* Pool::Spawn(const std::string& templatePath, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
  const TemplateRef tmpl = TemplateStore::Find(templatePath);
  if (!tmpl) {
    Log::Error("pool \"" + _name + "\": no template \"" + templatePath + "\" to spawn");
    return nullptr;
  }
  return Spawn(tmpl, position, rotation, parent);
}

GameObject* Pool::Spawn(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
  if (!Valid()) {
    Log::Error("pool \"" + _name + "\": its scene is gone; nothing spawned");
    return nullptr;
  }
  if (!tmpl) {
    Log::Error("pool \"" + _name + "\": spawn of an empty template reference");
    return nullptr;
  }
  // Must come before the search below, which uses each entry's object without a null check.
  Prune();
  const void* key = tmpl.Key();
  _templates.emplace(key, tmpl);
  GameObject* object = nullptr;
  std::size_t index = 0;
  for (; index < _instances.size(); ++index) {
    const Instance& i = _instances[index];
    GameObject* o = i.Object.Get();
    if (i.Template == key && !o->activeSelf()) {
      object = o;
      break;
    }
  }
  if (!object) {
    object = tmpl.Instantiate(Root(), false);
    if (!object) return nullptr;
    index = _instances.size();
    _instances.push_back({object->GetHandle(), key, 0});
  }
  // Parent, position and rotation are all set before waking, so OnEnable sees the instance where
  // it belongs.
  object->SetParent(parent ? parent : Root(), false);
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  // Numbered before waking: the instance's own OnEnable may spawn or return others.
  _instances[index].Spawn = ++_spawns;
  object->SetActive(true);
  return object;
}

bool Pool::Despawn(GameObject* instance) {
  if (!instance || instance->IsDestroyed()) return false;
  if (!Find(instance)) {
    Log::Warning("pool \"" + _name + "\": \"" + instance->name + "\" is not one of its instances; left as it is");
    return false;
  }
  // Already returned: a second call changes nothing and reports false.
  if (!instance->activeSelf()) return false;
  instance->SetActive(false);
  // Looked up after deactivating, since that may run the instance's own code, which could destroy
  // it or the root. Without a root the instance just stays inactive where it is.
  if (GameObject* root = Root(); root && instance->Parent() != root && !instance->IsDestroyed())
    instance->SetParent(root, false);
  return true;
}

void Pool::Despawn(GameObject* instance, double seconds) {
  if (seconds <= 0) {
    Despawn(instance);
    return;
  }
  if (!instance || instance->IsDestroyed()) return;
  const Instance* i = Find(instance);
  if (!i) {
    Log::Warning("pool \"" + _name + "\": \"" + instance->name + "\" is not one of its instances; left as it is");
    return;
  }
  if (!instance->activeSelf()) return;
  const Ticks now = Engine::Get().time().GameTicks();
  // Stores the spawn number along with the handle, so the return applies to this use of the
  // instance and not to a later one.
  _delayed.push_back({instance->GetHandle(), i->Spawn, now + SecondsToTicks(seconds)});
}

void Pool::Tick(Ticks now) {
  if (_delayed.empty()) return;
  // Gathered first and returned afterwards, because Despawn may run code that adds to _delayed,
  // which must not happen while erase_if walks it.
  std::vector<DelayedReturn> due;
  std::erase_if(_delayed, [&](const DelayedReturn& d) {
    if (!d.Object) return true;
    if (d.Due > now) return false;
    due.push_back(d);
    return true;
  });
  for (const auto& d : due) {
    GameObject* o = d.Object.Get();
    const Instance* i = o ? Find(o) : nullptr;
    // Say spawn 7 was due back in 3 seconds but returned early and went out again as spawn 8: the
    // numbers differ, so the new use is left alone. Find is asked again here because an earlier
    // return in this loop may have changed the instances.
    if (i && i->Spawn == d.Spawn) Despawn(o);
  }
}

// The null test matters: Find(nullptr) would match an entry whose object is gone, as its handle
// reads null too.
bool Pool::Owns(const GameObject* instance) const { return instance && Find(instance); }

// A separate list, so the caller may spawn or despawn while walking it.
std::vector<GameObject*> Pool::LiveInstances() const {
  std::vector<GameObject*> out;
  for (const auto& i : _instances)
    if (GameObject* o = i.Object.Get(); o && !o->IsDestroyed() && o->activeSelf()) out.push_back(o);
  return out;
}

std::size_t Pool::FreeCount() const {
  return std::count_if(_instances.begin(), _instances.end(), [](const Instance& i) {
    GameObject* o = i.Object.Get();
    return o && !o->IsDestroyed() && !o->activeSelf();
  });
}

// Destroyed instances stay listed until the next Spawn prunes them, so they are skipped here.
std::size_t Pool::Size() const {
  return std::count_if(_instances.begin(), _instances.end(), [](const Instance& i) {
    GameObject* o = i.Object.Get();
    return o && !o->IsDestroyed();
  });
}

// Adds `count` instances whatever is already free: two calls with 5 make 10. A failed
// instantiation ends the loop and keeps those made so far.
void Pool::Prewarm(const TemplateRef& tmpl, int count) {
  if (!Valid() || !tmpl) return;
  _templates.emplace(tmpl.Key(), tmpl);
  for (int n = 0; n < count; ++n) {
    GameObject* object = tmpl.Instantiate(Root(), false);
    if (!object) return;
    _instances.push_back({object->GetHandle(), tmpl.Key(), 0});
  }
}

// --- PoolManager -------------------------------------------------------------------------------

PoolManager& PoolManager::Install(Engine& engine) { return EngineService<PoolManager>::Install(engine); }
PoolManager& PoolManager::Get() { return EngineService<PoolManager>::Get(); }

// Destroys the Pool objects themselves, so a reference or pointer to a pool must not be kept
// beyond the life of its root.
void PoolManager::Prune() {
  std::erase_if(_pools, [](const auto& p) { return !p.second->Valid(); });
}

Pool& PoolManager::Create(const std::string& name, GameObject* parent) {
  Prune();
  // An existing pool is returned as it is, and `parent` is then ignored. Pruning first lets the
  // name of a dead pool be used anew.
  if (auto it = _pools.find(name); it != _pools.end()) return *it->second;
  GameObject* root = GameObject::Create(name, parent);
  auto& slot = _pools[name];
  slot = std::make_unique<Pool>(name, root);
  return *slot;
}

Pool* PoolManager::Find(const std::string& name) {
  auto it = _pools.find(name);
  return it != _pools.end() && it->second->Valid() ? it->second.get() : nullptr;
}

std::vector<std::string> PoolManager::Names() {
  std::vector<std::string> names;
  for (const auto& [name, pool] : _pools)
    if (pool->Valid()) names.push_back(name);
  return names;
}

void PoolManager::Tick() {
  // Read once, so every pool measures its due returns against the same moment.
  const Ticks now = _engine.time().GameTicks();
  // Returns may wake code that creates pools; the map keeps its nodes, and pruning waits.
  for (auto& [name, pool] : _pools)
    if (pool->Valid()) pool->Tick(now);
  Prune();
}

}  // namespace engine
