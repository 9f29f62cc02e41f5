#pragma once
#include <string>

#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "game/framework/type_name.hpp"

namespace Toval {

namespace detail {
/// The cached instance while its object lives, else the scene's first active T (cached), else nullptr
/// (also with no engine running: static hooks ask between engines and at shut-down).
template <typename T>
T* CachedOrFound(engine::Handle<T>& cache) {
  if (T* cached = cache.Get(); cached && !cached->gameObject().IsDestroyed()) return cached;
  if (!engine::Engine::Exists()) return nullptr;
  T* found = engine::Engine::Get().FindObjectOfType<T>();
  if (found) cache = found->template GetHandle<T>();
  return found;
}

/// The same, creating an object of that name with a T when the scene has none.
template <typename T>
T* CachedFoundOrMade(engine::Handle<T>& cache, const std::string& name, bool persistent) {
  if (T* found = CachedOrFound(cache)) return found;
  engine::GameObject* go = engine::GameObject::Create(name);
  if (persistent) go->DontDestroyOnLoad();
  T* made = go->AddComponent<T>();
  cache = made->template GetHandle<T>();
  return made;
}
}  // namespace detail

/// Scene singleton: the scene's first active T, or a new empty object "(singleton) <type>" holding one.
/// Scene-scoped: after a scene change the first access finds the new scene's instance.
template <typename T>
class SingletonGame : public ComponentBase {
public:
  static T* Instance() { return detail::CachedFoundOrMade(_instance, "(singleton) " + TypeName<T>(), false); }
  /// The cached or found instance without creating one (nullptr when the scene has none).
  static T* InstanceIfExists() { return detail::CachedOrFound(_instance); }

private:
  static inline engine::Handle<T> _instance;
};

/// Singleton kept across scene loads when it was created by the lookup; a second instance that
/// activates while one exists has its scene object destroyed.
template <typename T>
class Singleton : public engine::Component {
public:
  static T* Instance() { return detail::CachedFoundOrMade(_instance, "(singleton) " + TypeName<T>(), true); }
  void Awake() override {
    auto all = engine::Engine::Get().FindObjectsOfType<T>(true);
    if (all.size() > 1) engine::GameObject::Destroy(&all[1]->gameObject());
  }

private:
  static inline engine::Handle<T> _instance;
};

/// Singleton always kept across scene loads, created under the type's short name.
template <typename T>
class ComponentSingleton : public engine::Component {
public:
  static T* Instance() {
    T* instance = detail::CachedFoundOrMade(m_Instance, ShortTypeName<T>(), false);
    instance->gameObject().DontDestroyOnLoad();  // found or made, it is kept
    return instance;
  }

private:
  static inline engine::Handle<T> m_Instance;
};

}  // namespace Toval
