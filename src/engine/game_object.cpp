/*
 * Maintains the scene tree and calls component hooks as objects become active or inactive.
 * SetActive and SetParent both end in RefreshHierarchyActive, which recomputes the effective flag,
 * runs this object's hooks and then descends to its children. Shared ownership of an object sits
 * in its parent's child list, or in the engine's root list when it has no parent. Creation and
 * destruction are handed to the running engine.
 */
#include "engine/game_object.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  return Engine::Get().CreateObject(name, parent);
}

void GameObject::Destroy(GameObject* object) {
  if (object) Engine::Get().Destroy(object, 0);
}

void GameObject::Destroy(GameObject* object, double delaySeconds) {
  if (object) Engine::Get().Destroy(object, delaySeconds);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  Component* raw = c.get();
  raw->_gameObject = this;
  raw->RefreshActive();
  _components.push_back(std::move(c));
  ++_componentsVersion;
  Engine::Get().RegisterComponent(raw);
  if (_activeInHierarchy) ActivateComponent(*raw);
}

// Awake runs once, even for a disabled component, and may itself disable or destroy the component
// or deactivate the object, so those conditions are tested again before OnEnable.
void GameObject::ActivateComponent(Component& c) {
  if (c._destroyed) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  if (c._enabled && !c._enabledCalled && _activeInHierarchy && !c._destroyed) {
    c._enabledCalled = true;
    c.OnEnable();
  }
}

// Only a component whose OnEnable was called gets OnDisable, which keeps the two paired.
void GameObject::DeactivateComponent(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  Engine::Get().routines().StopAll(&c);
  c.OnDisable();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshHierarchyActive(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && _activeSelf && !_destroyed;
  if (now == _activeInHierarchy) return;
  // Stored before any hook runs, so a nested call that finds the same state returns at once.
  _activeInHierarchy = now;
  // Every component's state first, so the hooks below see the whole object as it now is.
  for (auto& c : _components) c->RefreshActive();
  // Copies guard against hooks that add or remove components and children.
  auto comps = _components;
  for (auto& c : comps) {
    if (now)
      ActivateComponent(*c);
    else
      DeactivateComponent(*c);
  }
  auto kids = _children;
  // Passes the current flag rather than `now`, since a hook above may have switched this object
  // again.
  for (auto& ch : kids) ch->RefreshHierarchyActive(_activeInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // World placement must be read while the old parent is still linked.
  const Vec3 worldPos = _transform.position();
  const Quat worldRot = _transform.rotation();
  const Vec3 worldScale = _transform.lossyScale();
  // Holds a reference while the object is in neither list.
  auto self = shared_from_this();
  Engine& e = Engine::Get();
  e.DetachFromParent(this);
  _parent = parent;
  if (parent)
    parent->_children.push_back(self);
  else
    e._roots.push_back(self);
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
    // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
    const Vec3 ps = parent ? parent->_transform.lossyScale() : Vec3(1.0f);
    _transform.localScale = worldScale / ps;
  }
  RefreshHierarchyActive(parent ? parent->_activeInHierarchy : true);
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < _children.size() ? _children[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : Engine::Get().Roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : Engine::Get()._roots;
  const int current = SiblingIndex();
  if (current < 0) return;
  auto self = list[current];
  list.erase(list.begin() + current);
  // Clamped after the removal: moving A of [A, B, C] to 5 gives 2, hence [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, self);
}

// Takes the first live child matching each part, inactive ones included, without backtracking to a
// later namesake. Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this
// object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& ch : node->_children)
      if (!ch->_destroyed && ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
  return _parent ? _parent->Path() + "/" + name : name;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

void GameObject::DestroyComponent(Component* component) { Engine::Get().Destroy(component); }

void GameObject::DontDestroyOnLoad() {
  // Marks the topmost ancestor, so calling this on a child covers its whole tree.
  Root()->_persistent = true;
}

}  // namespace engine
