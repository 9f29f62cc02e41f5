#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/template_store.hpp"

namespace Toval {

/// Spawning from and returning to the scene's named object pools.
class PoolUtils {
public:
  /// The general pool.
  static constexpr const char* POOL_KEY = "Pools";
  /// The pool of one-shot sound emitters.
  static constexpr const char* POOL_SOUND_KEY = "Pool_Sound";

  using Vec3 = engine::Vec3;
  using Quat = engine::Quat;

  static engine::Transform* Spawn(const std::string& templateName, const Vec3& position, const Quat& rotation);
  static engine::Transform* Spawn(const engine::TemplateRef& tmpl, const Vec3& position, const Quat& rotation);
  template <typename T, typename Template>
  static T* Spawn(const Template& t, const Vec3& position, const Quat& rotation) {
    return ComponentOf<T>(Spawn(t, position, rotation));
  }
  /// Returns the instance at once; nothing when it is inactive (already returned).
  static void Despawn(engine::GameObject* instance);
  /// Returns it after `time` seconds of game time; nothing when it is inactive.
  static void Despawn(engine::GameObject* instance, double time);

  static engine::Transform* SpawnByKey(const std::string& key, const std::string& templateName, const Vec3& position,
                                       const Quat& rotation);
  static engine::Transform* SpawnByKey(const std::string& key, const engine::TemplateRef& tmpl, const Vec3& position,
                                       const Quat& rotation);
  template <typename T, typename Template>
  static T* SpawnByKey(const std::string& key, const Template& t, const Vec3& position, const Quat& rotation) {
    return ComponentOf<T>(SpawnByKey(key, t, position, rotation));
  }
  static void DespawnByKey(const std::string& key, engine::GameObject* instance);
  static void DespawnByKey(const std::string& key, engine::GameObject* instance, double time);

  template <typename Template>
  static engine::Transform* SpawnSound(const Template& t, const Vec3& position, const Quat& rotation) {
    return SpawnByKey(POOL_SOUND_KEY, t, position, rotation);
  }
  template <typename T, typename Template>
  static T* SpawnSound(const Template& t, const Vec3& position, const Quat& rotation) {
    return ComponentOf<T>(SpawnSound(t, position, rotation));
  }
  static void DespawnSound(engine::GameObject* instance) { DespawnByKey(POOL_SOUND_KEY, instance); }
  static void DespawnSound(engine::GameObject* instance, double time) { DespawnByKey(POOL_SOUND_KEY, instance, time); }

  /// A plain copy, outside any pool; destroyed `duration` seconds later when `duration` > 0.
  static engine::GameObject* SpawnInstantiate(const engine::TemplateRef& tmpl, const Vec3& position,
                                              const Quat& rotation, double duration = 0);

private:
  template <typename T>
  static T* ComponentOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
};

/// Loading scene objects from the built-in template store.
class PrefapUtils {
public:
  /// A copy of the template at `path` named after its last segment, active or not, under `parent`
  /// (nullptr: the scene root); nullptr and nothing made when no template is there.
  static engine::GameObject* LoadPrefab(const std::string& path, bool setActive, engine::GameObject* parent);
  /// The same, then local scale (scale, scale, scale) and world position `position`.
  static engine::GameObject* LoadPrefab(const std::string& path, bool setActive, engine::GameObject* parent,
                                        float scale, const engine::Vec3& position);
  /// The same as the first form, returning the copy's component of type T.
  template <typename T>
  static T* LoadPrefab(const std::string& path, bool setActive, engine::GameObject* parent) {
    engine::GameObject* go = LoadPrefab(path, setActive, parent);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// The last non-empty "/"-separated segment of a path.
  static std::string LastSegment(const std::string& path);
};

}  // namespace Toval
