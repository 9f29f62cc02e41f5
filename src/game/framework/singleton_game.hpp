#pragma once
#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "game/framework/type_name.hpp"

namespace Toval {

/// Scene singleton: the scene's first active T, or a new empty object "(singleton) <type>" holding one.
/// Scene-scoped: after a scene change the first access finds the new scene's instance.
template <typename T>
class SingletonGame : public ComponentBase {
public:
  static T* Instance() {
    if (T* cached = _instance.Get(); cached && !cached->gameObject().IsDestroyed()) return cached;
    T* found = engine::Engine::Get().FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* go = engine::GameObject::Create("(singleton) " + TypeName<T>());
      found = go->AddComponent<T>();
    }
    _instance = found->template GetHandle<T>();
    return found;
  }
  /// The cached or found instance without creating one (nullptr when the scene has none).
  static T* InstanceIfExists() {
    if (T* cached = _instance.Get(); cached && !cached->gameObject().IsDestroyed()) return cached;
    T* found = engine::Engine::Get().FindObjectOfType<T>();
    if (found) _instance = found->template GetHandle<T>();
    return found;
  }

private:
  static inline engine::Handle<T> _instance;
};

/// Singleton kept across scene loads when it was created by the lookup; a second instance that
/// activates while one exists has its scene object destroyed.
template <typename T>
class Singleton : public engine::Component {
public:
  static T* Instance() {
    if (T* cached = _instance.Get(); cached && !cached->gameObject().IsDestroyed()) return cached;
    T* found = engine::Engine::Get().FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* go = engine::GameObject::Create("(singleton) " + TypeName<T>());
      go->DontDestroyOnLoad();
      found = go->AddComponent<T>();
    }
    _instance = found->template GetHandle<T>();
    return found;
  }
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
    if (T* cached = m_Instance.Get(); cached && !cached->gameObject().IsDestroyed()) return cached;
    T* found = engine::Engine::Get().FindObjectOfType<T>();
    if (!found) found = engine::GameObject::Create(ShortTypeName<T>())->template AddComponent<T>();
    found->gameObject().DontDestroyOnLoad();
    m_Instance = found->template GetHandle<T>();
    return found;
  }

private:
  static inline engine::Handle<T> m_Instance;
};

}  // namespace Toval
