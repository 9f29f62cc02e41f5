#pragma once
#include <memory>

namespace engine {

/// A reference to a scene object or component that reads empty once its target is destroyed.
template <typename T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : _ptr(p) {}
  template <typename U>
  Handle(const Handle<U>& other) : _ptr(other.Weak()) {}

  /// The target, or nullptr once it is destroyed.
  T* Get() const {
    auto p = _ptr.lock();
    return p ? p.get() : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !_ptr.expired(); }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { _ptr.reset(); }
  const std::weak_ptr<T>& Weak() const { return _ptr; }

private:
  std::weak_ptr<T> _ptr;
};

}  // namespace engine
