/*
 * Wraps the scene's pools and the template store in static calls. Each spawn and despawn without a
 * key goes to its keyed form with POOL_KEY; the keyed form looks the pool up by name, so an
 * unknown key logs an error and yields nullptr or no action. Nothing here records which pool an
 * instance came from, so the caller passes the key it spawned with.
 */
#include "game/framework/pool_utils.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/pool.hpp"

namespace Toval {
using engine::GameObject;

namespace {
// A pool key that names no pool is a set-up fault of the scene: say so once per call, make nothing.
engine::Pool* PoolNamed(const std::string& key) {
  engine::Pool* pool = engine::PoolManager::Get().Find(key);
  if (!pool) engine::Log::Error("pool \"" + key + "\" does not exist in scene \"" +
                                engine::Engine::Get().ActiveSceneName() + "\"");
  return pool;
}

engine::Transform* Placement(GameObject* go) { return go ? &go->transform() : nullptr; }

// Null is tested first, then destruction, so activeSelf is read only on a live object. An inactive
// instance counts as already returned, which makes a second despawn do nothing.
bool Returnable(GameObject* instance) { return instance && !instance->IsDestroyed() && instance->activeSelf(); }
}  // namespace

engine::Transform* PoolUtils::Spawn(const std::string& name, const Vec3& p, const Quat& r) {
  return SpawnByKey(POOL_KEY, name, p, r);
}
engine::Transform* PoolUtils::Spawn(const engine::TemplateRef& t, const Vec3& p, const Quat& r) {
  return SpawnByKey(POOL_KEY, t, p, r);
}
void PoolUtils::Despawn(GameObject* instance) { DespawnByKey(POOL_KEY, instance); }
void PoolUtils::Despawn(GameObject* instance, double time) { DespawnByKey(POOL_KEY, instance, time); }

engine::Transform* PoolUtils::SpawnByKey(const std::string& key, const std::string& name, const Vec3& p,
                                         const Quat& r) {
  engine::Pool* pool = PoolNamed(key);
  return pool ? Placement(pool->Spawn(name, p, r)) : nullptr;
}

engine::Transform* PoolUtils::SpawnByKey(const std::string& key, const engine::TemplateRef& t, const Vec3& p,
                                         const Quat& r) {
  engine::Pool* pool = PoolNamed(key);
  return pool ? Placement(pool->Spawn(t, p, r)) : nullptr;
}

void PoolUtils::DespawnByKey(const std::string& key, GameObject* instance) {
  if (!Returnable(instance)) return;
  if (engine::Pool* pool = PoolNamed(key)) pool->Despawn(instance);
}

// The instance is checked now, when the return is requested; the pool itself receives the delay.
void PoolUtils::DespawnByKey(const std::string& key, GameObject* instance, double time) {
  if (!Returnable(instance)) return;
  if (engine::Pool* pool = PoolNamed(key)) pool->Despawn(instance, time);
}

GameObject* PoolUtils::SpawnInstantiate(const engine::TemplateRef& t, const Vec3& p, const Quat& r, double duration) {
  GameObject* copy = t.Instantiate(nullptr, true);
  if (!copy) return nullptr;
  copy->transform().SetPosition(p);
  copy->transform().SetRotation(r);
  // With a duration of 0 or less no destruction is scheduled, and the copy stays until something
  // else removes it.
  if (duration > 0) GameObject::Destroy(copy, duration);
  return copy;
}

// Trailing slashes are dropped first, then the text after the last remaining slash is taken:
// "cars/red/" has end 8, the slash found at 4, and gives "red". Without a slash the whole text is
// returned.
std::string PrefapUtils::LastSegment(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == '/') --end;
  const std::size_t start = path.rfind('/', end == 0 ? 0 : end - 1);
  return path.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

GameObject* PrefapUtils::LoadPrefab(const std::string& path, bool setActive, GameObject* parent) {
  if (!engine::TemplateStore::Has(path)) return nullptr;
  GameObject* copy = engine::TemplateStore::Instantiate(path, parent, setActive);
  if (copy) copy->name = LastSegment(path);
  return copy;
}

GameObject* PrefapUtils::LoadPrefab(const std::string& path, bool setActive, GameObject* parent, float scale,
                                    const engine::Vec3& position) {
  GameObject* copy = LoadPrefab(path, setActive, parent);
  if (copy) {
    // Replaces the template's own local scale instead of multiplying it.
    copy->transform().localScale = engine::Vec3(scale);
    copy->transform().SetPosition(position);
  }
  return copy;
}

}  // namespace Toval
