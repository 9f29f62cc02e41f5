#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/component_cast.hpp"
#include "engine/handle.hpp"
#include "engine/transform.hpp"

namespace engine {

class Engine;

/// A node of the scene: a name, a tag and layer, an active flag, a placement, children and components.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
  /// Creates an object in the running engine's scene, under `parent` (nullptr: at the root).
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  static void Destroy(GameObject* object);
  /// Destroys it `delaySeconds` of game time from now.
  static void Destroy(GameObject* object, double delaySeconds);

  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  GameObject* Parent() const { return _parent; }
  /// Moves the object under another parent (nullptr: scene root), keeping its world placement when asked.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject* Child(std::size_t index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// The child of that name, or a descendant by "/"-separated path; nullptr if none.
  GameObject* Find(std::string_view path) const;
  /// Path from the scene root, "/"-separated.
  std::string Path() const;
  /// The topmost ancestor (itself at the root).
  GameObject* Root();

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  /// First component of type T (enabled or not), or nullptr.
  template <typename T>
  T* GetComponent() const;
  /// First component of type T on this object or its descendants (active ones unless told otherwise).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Adds the components of type T of this object, then of its descendants (active ones unless told
  /// otherwise), to `out`: GetComponentsInChildren without a list per object.
  template <typename T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
  /// Changes whenever a component is added to the object or removed from it (for caches of its parts).
  std::uint64_t ComponentsVersion() const { return _componentsVersion; }
  void DestroyComponent(Component* component);

  Handle<GameObject> GetHandle() { return Handle<GameObject>(shared_from_this()); }

  /// Keeps the object (a scene root) alive across scene loads.
  void DontDestroyOnLoad();
  bool Persistent() const { return _persistent; }

private:
  friend class Engine;
  friend class Component;
  explicit GameObject(std::string n);
  void AttachComponent(std::shared_ptr<Component> c);
  template <typename T>
  void AppendComponents(std::vector<T*>& out) const;
  void RefreshHierarchyActive(bool parentActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

  Transform _transform{*this};
  GameObject* _parent = nullptr;
  std::vector<std::shared_ptr<GameObject>> _children;
  std::vector<std::shared_ptr<Component>> _components;
  std::uint64_t _componentsVersion = 0;
  // The last answers of GetComponent, by type, valid while the components are unchanged.
  struct Lookup {
    const std::type_info* Type = nullptr;
    std::uint64_t Version = 0;
    Component* Found = nullptr;  // nullptr: the object has none of that type
    const void* Cast = nullptr;  // Found as the type asked for
  };
  static constexpr std::size_t kLookups = 4;
  mutable std::array<Lookup, kLookups> _lookups{};
  mutable std::size_t _nextLookup = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyed = false;
  bool _persistent = false;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  // A class that declares neither hook needs no call each frame (the base's are empty).
  raw->_hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  raw->_hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  AttachComponent(std::move(c));
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  const std::type_info* type = &typeid(T);
  for (const Lookup& l : _lookups)
    if (l.Type == type && l.Version == _componentsVersion) {
      if (!l.Found) return nullptr;
      if (!l.Found->IsDestroyed()) return static_cast<T*>(const_cast<void*>(l.Cast));
      break;  // destroyed but not yet removed: another one may follow it
    }
  T* found = nullptr;
  Component* owner = nullptr;
  for (auto& c : _components)
    if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) {
      found = t;
      owner = c.get();
      break;
    }
  _lookups[_nextLookup] = {type, _componentsVersion, owner, found};
  _nextLookup = (_nextLookup + 1) % kLookups;
  return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : _children)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <typename T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (auto& c : _components)
    if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
}

template <typename T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  AppendComponents(out);
  for (auto& ch : _children) ch->AppendComponentsInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  AppendComponents(out);
  return out;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <typename T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
